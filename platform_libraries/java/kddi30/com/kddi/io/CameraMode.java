// KDDI Phase 3 library stub
package com.kddi.io;

public abstract class CameraMode {
    CameraMode() {
    }
    public int getWidth() {
        return 0;
    }
    public int getHeight() {
        return 0;
    }
    public java.lang.String toString() {
        return null;
    }
}
