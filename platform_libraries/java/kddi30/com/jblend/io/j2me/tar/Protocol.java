// KDDI Phase 3 library stub
package com.jblend.io.j2me.tar;

public class Protocol implements com.sun.cldc.io.ConnectionBaseInterface, javax.microedition.io.InputConnection {
    public Protocol() {
    }
    public javax.microedition.io.Connection openPrim(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
        return null;
    }
    public void close() throws java.io.IOException {
    }
    public java.io.InputStream openInputStream() throws java.io.IOException {
        return null;
    }
    public java.io.DataInputStream openDataInputStream() throws java.io.IOException {
        return null;
    }
}
