// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.cldc.io.j2me.serversocket;

public class Protocol implements com.sun.cldc.io.ConnectionBaseInterface, javax.microedition.io.StreamConnectionNotifier {
    int handle;
    private boolean opened;
    public Protocol() {
    }
    public javax.microedition.io.Connection openPrim(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
        return null;
    }
    public void open(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
    }
    public javax.microedition.io.StreamConnection acceptAndOpen() throws java.io.IOException {
        return null;
    }
    public void close() throws java.io.IOException {
    }
    static native int open0(int p0) throws java.io.IOException;
    static native int accept(int p0) throws java.io.IOException;
    static native void close0(int p0) throws java.io.IOException;
}
