// KDDI Phase 3 library stub
package com.jblend.io.j2me.photo;

public class Protocol extends com.jblend.io.j2me.camera.Protocol implements com.kddi.io.PhotoConnection {
    public Protocol() {
    }
}
