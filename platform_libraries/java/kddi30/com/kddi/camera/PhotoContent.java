// KDDI Phase 3 library stub
package com.kddi.camera;

public class PhotoContent extends com.kddi.camera.CameraContent {
    public PhotoContent(com.kddi.io.PhotoMode p0, java.lang.String p1, byte[] p2) {
        super((com.kddi.io.CameraMode) null, (java.lang.String) null, (byte[]) null);
    }
}
