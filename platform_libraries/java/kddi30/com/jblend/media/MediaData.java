// KDDI Phase 3 library stub
package com.jblend.media;

public abstract class MediaData {
    public MediaData() {
    }
    public MediaData(java.lang.String p0) throws java.io.IOException {
    }
    public MediaData(byte[] p0) {
    }
    public abstract java.lang.String getMediaType();
    public abstract void setData(byte[] p0);
}
