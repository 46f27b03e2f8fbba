// KDDI Phase 3 library stub
package com.jblend.io.j2me.camera;

public class Protocol implements com.sun.cldc.io.ConnectionBaseInterface, com.kddi.io.CameraConnection {
    protected com.kddi.io.CameraMode mode;
    public Protocol() {
    }
    public javax.microedition.io.Connection openPrim(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
        return null;
    }
    public void close() throws java.io.IOException {
    }
    public com.kddi.io.CameraMode[] getAllModes() {
        return null;
    }
    public com.kddi.io.CameraMode getMode() {
        return null;
    }
    public void setMode(com.kddi.io.CameraMode p0) {
    }
    public com.kddi.camera.CameraContent capture(boolean p0) throws java.io.IOException {
        return null;
    }
}
