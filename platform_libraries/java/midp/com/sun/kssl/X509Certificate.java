// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kssl;

public class X509Certificate {
    public static final byte NO_HASH = (byte) 0;
    public static final byte MD2_HASH = (byte) 1;
    public static final byte MD5_HASH = (byte) 2;
    public static final byte SHA_HASH = (byte) 3;
    public static final byte TYPE_RSA = (byte) 1;
    private java.lang.String issuer;
    private java.lang.String subject;
    private long from;
    private long until;
    private byte[] enc;
    private X509Certificate() {
    }
    public static com.sun.kssl.X509Certificate generateCertificate(byte[] p0, int p1, int p2) throws java.io.IOException {
        return null;
    }
    public java.lang.String getIssuer() {
        return null;
    }
    public java.lang.String getSubject() {
        return null;
    }
    public long getNotBefore() {
        return 0L;
    }
    public long getNotAfter() {
        return 0L;
    }
    public java.lang.String getSerialNumber() {
        return null;
    }
    public java.lang.String getType() {
        return null;
    }
    public java.lang.String getVersion() {
        return null;
    }
    public java.lang.String getSigAlgName() {
        return null;
    }
    public com.sun.ksecurity.PublicKey getPublicKey() throws java.io.IOException {
        return null;
    }
    public void checkValidity() {
    }
    public void verify(com.sun.ksecurity.PublicKey p0) throws java.io.IOException {
    }
    public java.lang.String toString() {
        return null;
    }
}
