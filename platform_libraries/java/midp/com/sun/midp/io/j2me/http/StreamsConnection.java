// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io.j2me.http;

class StreamsConnection implements javax.microedition.io.StreamConnection {
    java.io.InputStream in;
    java.io.OutputStream out;
    java.lang.String host;
    int port;
    StreamsConnection(javax.microedition.io.StreamConnection p0) {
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
