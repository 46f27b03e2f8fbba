// KDDI Phase 2.5 library stub
package com.jblend.io.j2me.urlto;

public class Protocol implements com.sun.cldc.io.ConnectionBaseInterface, com.kddi.io.BrowserConnection {
    public Protocol() {
    }
    public javax.microedition.io.Connection openPrim(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
        return null;
    }
    public void close() throws java.io.IOException {
    }
    private static native void launch0(byte[] p0) throws java.io.IOException;
}
