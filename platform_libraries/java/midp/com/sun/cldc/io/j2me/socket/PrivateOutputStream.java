// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.cldc.io.j2me.socket;

class PrivateOutputStream extends java.io.OutputStream {
    protected com.sun.cldc.io.j2me.socket.Protocol parent;
    public PrivateOutputStream(com.sun.cldc.io.j2me.socket.Protocol p0) throws java.io.IOException {
    }
    void ensureOpen() throws java.io.IOException {
    }
    public synchronized void write(int p0) throws java.io.IOException {
    }
    public void write(byte[] p0, int p1, int p2) throws java.io.IOException {
    }
    public void close() throws java.io.IOException {
    }
}
