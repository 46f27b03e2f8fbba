// KDDI Phase 3 library stub
package com.kddi.io;

public class MovieMode extends com.kddi.io.CameraMode {
    MovieMode() {
    }
    public static final com.kddi.io.MovieMode S_SIZE = null;
    public static final com.kddi.io.MovieMode M_SIZE = null;
    public static final com.kddi.io.MovieMode M_SIZE_FINE = null;
    public static final com.kddi.io.MovieMode L_SIZE_FINE = null;
    public int getQuality() {
        return 0;
    }
}
