// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.netmon;

public interface StreamAgent {
    public abstract int newStream(java.lang.String p0, int p1, long p2);
    public abstract void write(int p0, int p1);
    public abstract void writeBuff(int p0, byte[] p1, int p2, int p3);
    public abstract void close(int p0);
}
