// KDDI Phase 3 library stub
package com.jblend.media.hvscript;

public class HVscriptData extends com.jblend.media.MediaData {
    public static final java.lang.String type = null;
    public HVscriptData() {
    }
    public HVscriptData(java.lang.String p0) throws java.io.IOException {
    }
    public HVscriptData(byte[] p0) {
    }
    public java.lang.String getMediaType() {
        return null;
    }
    public void setData(byte[] p0) {
    }
}
