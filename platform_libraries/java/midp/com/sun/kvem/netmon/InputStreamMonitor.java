// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.netmon;

public class InputStreamMonitor extends java.io.InputStream {
    public InputStreamMonitor(java.io.InputStream p0, com.sun.kvem.netmon.StreamAgent p1, int p2) {
    }
    public int read() throws java.io.IOException {
        return 0;
    }
    public void close() throws java.io.IOException {
    }
}
