// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kssl;

class Out extends java.io.OutputStream {
    Out(com.sun.kssl.Record p0, com.sun.kssl.SSLStreamConnection p1) {
    }
    public synchronized void write(int p0) throws java.io.IOException {
    }
    public synchronized void write(byte[] p0) throws java.io.IOException {
    }
    public synchronized void write(byte[] p0, int p1, int p2) throws java.io.IOException {
    }
    public synchronized void close() throws java.io.IOException {
    }
}
