// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kssl;

class In extends java.io.InputStream {
    In(com.sun.kssl.Record p0, com.sun.kssl.SSLStreamConnection p1) {
    }
    public synchronized int read() throws java.io.IOException {
        return 0;
    }
    public synchronized int read(byte[] p0) throws java.io.IOException {
        return 0;
    }
    public synchronized int read(byte[] p0, int p1, int p2) throws java.io.IOException {
        return 0;
    }
    public synchronized int available() throws java.io.IOException {
        return 0;
    }
    public synchronized void close() throws java.io.IOException {
    }
}
