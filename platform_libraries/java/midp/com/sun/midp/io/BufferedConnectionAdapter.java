// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io;

public abstract class BufferedConnectionAdapter extends com.sun.midp.io.ConnectionBaseAdapter {
    protected byte[] buf;
    protected int count;
    protected int pos;
    protected BufferedConnectionAdapter(int p0) {
    }
    protected abstract int nonBufferedRead(byte[] p0, int p1, int p2) throws java.io.IOException;
    protected int readBytes(byte[] p0, int p1, int p2) throws java.io.IOException {
        return 0;
    }
    public int available() throws java.io.IOException {
        return 0;
    }
}
