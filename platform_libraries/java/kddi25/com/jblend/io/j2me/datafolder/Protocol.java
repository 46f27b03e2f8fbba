// KDDI Phase 2.5 library stub
package com.jblend.io.j2me.datafolder;

public class Protocol implements com.sun.cldc.io.ConnectionBaseInterface, com.kddi.io.DataFolderConnection {
    private int handle;
    private java.lang.String name;
    public Protocol() {
    }
    public javax.microedition.io.Connection openPrim(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
        return null;
    }
    private static native int open0(byte[] p0, int p1) throws java.io.IOException;
    private static native void close0(int p0) throws java.io.IOException;
    public java.lang.String[] getList() throws java.io.IOException {
        return null;
    }
    public java.lang.String[] getList(int p0) throws java.io.IOException {
        return null;
    }
    public boolean isCopyrighted() throws java.io.IOException {
        return false;
    }
    public java.lang.String getName() throws java.io.IOException {
        return null;
    }
    public java.lang.String getType() {
        return null;
    }
    public java.lang.String getEncoding() {
        return null;
    }
    public long getLength() {
        return 0L;
    }
    public java.io.InputStream openInputStream() throws java.io.IOException {
        return null;
    }
    public java.io.DataInputStream openDataInputStream() throws java.io.IOException {
        return null;
    }
    public void close() throws java.io.IOException {
    }
    public java.io.OutputStream openOutputStream() throws java.io.IOException {
        return null;
    }
    public java.io.DataOutputStream openDataOutputStream() throws java.io.IOException {
        return null;
    }
}
