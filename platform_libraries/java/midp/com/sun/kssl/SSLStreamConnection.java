// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kssl;

public class SSLStreamConnection implements javax.microedition.io.StreamConnection {
    private com.sun.kssl.Record rec;
    private com.sun.kssl.In uin;
    private com.sun.kssl.Out uout;
    private java.io.InputStream sin;
    private java.io.OutputStream sout;
    public SSLStreamConnection(java.lang.String p0, int p1, java.io.InputStream p2, java.io.OutputStream p3) throws java.io.IOException {
    }
    public synchronized java.io.InputStream openInputStream() throws java.io.IOException {
        return null;
    }
    public synchronized java.io.OutputStream openOutputStream() throws java.io.IOException {
        return null;
    }
    public java.io.DataInputStream openDataInputStream() throws java.io.IOException {
        return null;
    }
    public java.io.DataOutputStream openDataOutputStream() throws java.io.IOException {
        return null;
    }
    public synchronized void close() throws java.io.IOException {
    }
    public com.sun.kssl.X509Certificate getServerCertificate() {
        return null;
    }
    public java.lang.String getCipherSuite() {
        return null;
    }
}
