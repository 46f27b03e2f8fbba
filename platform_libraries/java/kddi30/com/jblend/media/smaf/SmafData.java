// KDDI Phase 3 library stub
package com.jblend.media.smaf;

public class SmafData extends com.jblend.media.MediaData {
    public static final java.lang.String type = null;
    public SmafData() {
    }
    public SmafData(java.lang.String p0) throws java.io.IOException {
    }
    public SmafData(byte[] p0) {
    }
    public int getContentType() {
        return 0;
    }
    public int getTagStart(int p0) {
        return 0;
    }
    public int getTagEnd(int p0) {
        return 0;
    }
    public java.lang.String getMediaType() {
        return null;
    }
    public void setData(byte[] p0) {
    }
    public int getWidth() {
        return 0;
    }
    public int getHeight() {
        return 0;
    }
}
