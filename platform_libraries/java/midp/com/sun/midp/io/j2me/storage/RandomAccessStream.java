// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io.j2me.storage;

public class RandomAccessStream extends com.sun.midp.io.ConnectionBaseAdapter {
    public static final int READ = 1;
    public static final int WRITE = 2;
    public static final int READ_WRITE = 3;
    private int handle;
    public RandomAccessStream() {
    }
    public void connect(java.lang.String p0, int p1) throws java.io.IOException {
    }
    protected void connect(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
    }
    protected int readBytes(byte[] p0, int p1, int p2) throws java.io.IOException {
        return 0;
    }
    protected int writeBytes(byte[] p0, int p1, int p2) throws java.io.IOException {
        return 0;
    }
    protected void closeInputStream() throws java.io.IOException {
    }
    protected void closeOutputStream() throws java.io.IOException {
    }
    protected void disconnect() throws java.io.IOException {
    }
    public void setPosition(int p0) throws java.io.IOException {
    }
    public int getSizeOf() throws java.io.IOException {
        return 0;
    }
    public void truncate(int p0) throws java.io.IOException {
    }
    public void commitWrite() throws java.io.IOException {
    }
    private static native int open(byte[] p0, int p1, int p2) throws java.io.IOException;
    private static native void close(int p0) throws java.io.IOException;
    private static native int read(int p0, byte[] p1, int p2, int p3) throws java.io.IOException;
    private static native void write(int p0, byte[] p1, int p2, int p3) throws java.io.IOException;
    private static native void position(int p0, int p1) throws java.io.IOException;
    private static native int sizeOf(int p0) throws java.io.IOException;
}
