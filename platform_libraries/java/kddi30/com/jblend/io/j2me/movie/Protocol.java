// KDDI Phase 3 library stub
package com.jblend.io.j2me.movie;

public class Protocol extends com.jblend.io.j2me.camera.Protocol implements com.kddi.io.MovieConnection {
    private int time;
    public Protocol() {
    }
    public int getTime() {
        return 0;
    }
    public int setTime(int p0) {
        return 0;
    }
}
