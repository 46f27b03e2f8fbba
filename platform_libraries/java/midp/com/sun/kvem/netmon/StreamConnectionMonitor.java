// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.netmon;

public class StreamConnectionMonitor implements javax.microedition.io.StreamConnection {
    public StreamConnectionMonitor(javax.microedition.io.StreamConnection p0, com.sun.kvem.netmon.StreamAgent p1) {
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
