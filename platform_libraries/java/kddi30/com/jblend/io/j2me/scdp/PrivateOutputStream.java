// KDDI Phase 3 library stub
package com.jblend.io.j2me.scdp;

class PrivateOutputStream extends java.io.OutputStream {
    private com.jblend.io.j2me.scdp.Protocol parent;
    PrivateOutputStream(com.jblend.io.j2me.scdp.Protocol p0) {
    }
    public void write(int p0) throws java.io.IOException {
    }
    public void write(byte[] p0, int p1, int p2) throws java.io.IOException {
    }
    public void close() throws java.io.IOException {
    }
}
