// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.cldc.io.j2me.comm;

public class Protocol implements com.sun.cldc.io.ConnectionBaseInterface, javax.microedition.io.StreamConnection {
    int handle;
    private int opens;
    private int baud;
    public Protocol() {
    }
    public javax.microedition.io.Connection openPrim(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
        return null;
    }
    public void open(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
    }
    public synchronized java.io.InputStream openInputStream() throws java.io.IOException {
        return null;
    }
    public synchronized java.io.OutputStream openOutputStream() throws java.io.IOException {
        return null;
    }
    public java.io.DataInputStream openDataInputStream() throws java.io.IOException {
        return null;
    }
    public java.io.DataOutputStream openDataOutputStream() throws java.io.IOException {
        return null;
    }
    public void close() throws java.io.IOException {
    }
    void ensureOpen() throws java.io.IOException {
    }
    protected static native int native_openByNumber(int p0, int p1, int p2) throws java.io.IOException;
    protected static native int native_openByName(java.lang.String p0, int p1, int p2) throws java.io.IOException;
    protected static native void native_close(int p0);
    protected static native int native_readBytes(int p0, byte[] p1, int p2, int p3) throws java.io.IOException;
    protected static native int native_writeBytes(int p0, byte[] p1, int p2, int p3) throws java.io.IOException;

    static class Options {
        int port;
        int baud;
        int bitsPerChar;
        int stopBits;
        int parity;
        boolean blocking;
        boolean autoRTS;
        boolean autoCTS;
        Options() {
        }
    }
}
