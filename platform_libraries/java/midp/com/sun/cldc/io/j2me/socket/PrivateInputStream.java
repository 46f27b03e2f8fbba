// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.cldc.io.j2me.socket;

class PrivateInputStream extends java.io.InputStream {
    protected com.sun.cldc.io.j2me.socket.Protocol parent;
    boolean eof;
    public PrivateInputStream(com.sun.cldc.io.j2me.socket.Protocol p0) throws java.io.IOException {
    }
    void ensureOpen() throws java.io.IOException {
    }
    public synchronized int read() throws java.io.IOException {
        return 0;
    }
    public synchronized int read(byte[] p0, int p1, int p2) throws java.io.IOException {
        return 0;
    }
    public synchronized int available() throws java.io.IOException {
        return 0;
    }
    public void close() throws java.io.IOException {
    }
}
