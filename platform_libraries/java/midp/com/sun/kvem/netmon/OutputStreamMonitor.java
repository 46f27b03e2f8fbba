// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.netmon;

public class OutputStreamMonitor extends java.io.OutputStream {
    public OutputStreamMonitor(java.io.OutputStream p0, com.sun.kvem.netmon.StreamAgent p1, int p2) {
    }
    public void write(int p0) throws java.io.IOException {
    }
    public void close() throws java.io.IOException {
    }
}
