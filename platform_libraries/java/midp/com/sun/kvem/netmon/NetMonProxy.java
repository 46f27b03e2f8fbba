// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.netmon;

public class NetMonProxy implements com.sun.kvem.netmon.StreamAgent {
    public NetMonProxy() {
    }
    public int newStream(java.lang.String p0, int p1, long p2) {
        return 0;
    }
    public void write(int p0, int p1) {
    }
    public void writeBuff(int p0, byte[] p1, int p2, int p3) {
    }
    public void close(int p0) {
    }
}
