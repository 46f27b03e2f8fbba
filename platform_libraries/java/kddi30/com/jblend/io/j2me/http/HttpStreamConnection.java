// KDDI Phase 3 library stub
package com.jblend.io.j2me.http;

class HttpStreamConnection implements javax.microedition.io.StreamConnection {
    private int handle;
    HttpStreamConnection(java.lang.String p0, int p1) throws java.io.IOException {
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
