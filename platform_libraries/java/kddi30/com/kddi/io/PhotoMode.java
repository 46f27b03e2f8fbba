// KDDI Phase 3 library stub
package com.kddi.io;

public class PhotoMode extends com.kddi.io.CameraMode {
    PhotoMode() {
    }
    public static final com.kddi.io.PhotoMode MOBILE_MODE = null;
    public static final com.kddi.io.PhotoMode LOCAL_MODE = null;
    public static final com.kddi.io.PhotoMode PC_MODE = null;
}
