// KDDI Phase 3 library stub
package com.kddi.graphics;

public class ImageEncoder {
    public static final int QUALITY_LOW = 1;
    public static final int QUALITY_NORMAL = 2;
    public static final int QUALITY_HIGH = 3;
    public ImageEncoder() {
    }
    public ImageEncoder(int p0) {
    }
    public int getQuality() {
        return 0;
    }
    public void setQuality(int p0) {
    }
    public byte[] encode(javax.microedition.lcdui.Image p0, int p1, int p2, int p3, int p4) {
        return null;
    }
    public byte[] encode(javax.microedition.lcdui.Image p0) {
        return null;
    }
}
