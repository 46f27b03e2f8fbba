// KDDI Phase 3 library stub
package com.kddi.camera;

public abstract class CameraContent {
    public CameraContent(com.kddi.io.CameraMode p0, java.lang.String p1, byte[] p2) {
    }
    public com.kddi.io.CameraMode getMode() {
        return null;
    }
    public java.lang.String getFileName() {
        return null;
    }
    public byte[] getData() {
        return null;
    }
}
