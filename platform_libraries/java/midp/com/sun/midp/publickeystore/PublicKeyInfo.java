// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.publickeystore;

public class PublicKeyInfo {
    private java.lang.String owner;
    private long notBefore;
    private long notAfter;
    private byte[] modulus;
    private byte[] exponent;
    private java.lang.String domain;
    public PublicKeyInfo(java.lang.String p0, long p1, long p2, byte[] p3, byte[] p4, java.lang.String p5) {
    }
    public java.lang.String getOwner() {
        return null;
    }
    public long getNotBefore() {
        return 0L;
    }
    public long getNotAfter() {
        return 0L;
    }
    public byte[] getModulus() {
        return null;
    }
    public byte[] getExponent() {
        return null;
    }
    public java.lang.String getDomain() {
        return null;
    }
    static com.sun.midp.publickeystore.PublicKeyInfo getKeyFromStorage(com.sun.midp.publickeystore.InputStorage p0) throws java.io.IOException {
        return null;
    }
    void serialize(com.sun.midp.publickeystore.OutputStorage p0) throws java.io.IOException {
    }
}
