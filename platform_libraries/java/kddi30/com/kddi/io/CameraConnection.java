// KDDI Phase 3 library stub
package com.kddi.io;

public interface CameraConnection extends javax.microedition.io.Connection {
    public abstract com.kddi.io.CameraMode[] getAllModes();
    public abstract com.kddi.io.CameraMode getMode();
    public abstract void setMode(com.kddi.io.CameraMode p0);
    public abstract com.kddi.camera.CameraContent capture(boolean p0) throws java.io.IOException;
}
