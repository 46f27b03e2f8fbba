// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.cldc.io.j2me.socket;

public class Protocol implements com.sun.cldc.io.ConnectionBaseInterface, javax.microedition.io.StreamConnection {
    int handle;
    private int opens;
    private boolean copen;
    protected boolean isopen;
    boolean osopen;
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
    public synchronized void close() throws java.io.IOException {
    }
    void ensureOpen() throws java.io.IOException {
    }
    void realClose() throws java.io.IOException {
    }
    protected static native int open0(byte[] p0, int p1);
    protected static native int read0(int p0, byte[] p1, int p2, int p3) throws java.io.IOException;
    protected static native int write0(int p0, byte[] p1, int p2, int p3) throws java.io.IOException;
    protected static native int available0(int p0) throws java.io.IOException;
    protected static native void close0(int p0) throws java.io.IOException;
    static native int getIpNumber(byte[] p0);

    static class SocketTimer extends java.util.TimerTask {
        SocketTimer(com.sun.cldc.io.j2me.socket.Protocol p0) {
        }
        public void run() {
        }
    }
}
