// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io;

public abstract class NetworkConnectionBase extends com.sun.midp.io.BufferedConnectionAdapter {
    protected int handle;
    protected NetworkConnectionBase(int p0) {
        super((int) 0);
    }
    protected native void open(byte[] p0, int p1) throws java.io.IOException;
    protected native int read0(byte[] p0, int p1, int p2) throws java.io.IOException;
    protected native int write0(byte[] p0, int p1, int p2) throws java.io.IOException;
    protected native int available0() throws java.io.IOException;
    protected native void close0() throws java.io.IOException;
    protected int nonBufferedRead(byte[] p0, int p1, int p2) throws java.io.IOException {
        return 0;
    }
    protected int writeBytes(byte[] p0, int p1, int p2) throws java.io.IOException {
        return 0;
    }
}
