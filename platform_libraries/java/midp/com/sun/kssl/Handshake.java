// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kssl;

class Handshake {
    private com.sun.kssl.Record rec;
    com.sun.kssl.X509Certificate sCert;
    java.lang.String negSuiteName;
    Handshake(java.lang.String p0, int p1, com.sun.kssl.Record p2) {
    }
    void doHandShake(byte p0) throws java.io.IOException {
    }
    private void sndHello3() throws java.io.IOException {
    }
    private int rcvSrvrHello() throws java.io.IOException {
        return 0;
    }
    private int rcvCert() throws java.io.IOException {
        return 0;
    }
    private void sndKeyExch() throws java.io.IOException {
    }
    private void sndFinished() throws java.io.IOException {
    }
    private int rcvFinished() throws java.io.IOException {
        return 0;
    }
}
