// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io;

public abstract class ConnectionBaseAdapter implements com.sun.cldc.io.ConnectionBaseInterface, javax.microedition.io.StreamConnection {
    protected boolean connectionOpen;
    protected int iStreams;
    protected int maxIStreams;
    protected int oStreams;
    protected int maxOStreams;
    public ConnectionBaseAdapter() {
    }
    public javax.microedition.io.Connection openPrim(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
        return null;
    }
    protected abstract void connect(java.lang.String p0, int p1, boolean p2) throws java.io.IOException;
    public java.io.InputStream openInputStream() throws java.io.IOException {
        return null;
    }
    public java.io.DataInputStream openDataInputStream() throws java.io.IOException {
        return null;
    }
    public java.io.OutputStream openOutputStream() throws java.io.IOException {
        return null;
    }
    public java.io.DataOutputStream openDataOutputStream() throws java.io.IOException {
        return null;
    }
    public void close() throws java.io.IOException {
    }
    protected abstract int readBytes(byte[] p0, int p1, int p2) throws java.io.IOException;
    protected abstract int writeBytes(byte[] p0, int p1, int p2) throws java.io.IOException;
    protected abstract void closeInputStream() throws java.io.IOException;
    protected abstract void closeOutputStream() throws java.io.IOException;
    protected abstract void disconnect() throws java.io.IOException;
    protected void flush() throws java.io.IOException {
    }
    public int available() throws java.io.IOException {
        return 0;
    }
    protected void ensureOpen() throws java.io.IOException {
    }
}
