// KDDI Phase 3 library stub
package com.kddi.camera;

public class MovieContent extends com.kddi.camera.CameraContent {
    public MovieContent(com.kddi.io.MovieMode p0, java.lang.String p1, byte[] p2, int p3) {
        super((com.kddi.io.CameraMode) null, (java.lang.String) null, (byte[]) null);
    }
    public int getTime() {
        return 0;
    }
}
