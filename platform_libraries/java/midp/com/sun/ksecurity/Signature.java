// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.ksecurity;

public abstract class Signature {
    public static final byte ALG_RSA_MD5_PKCS1 = (byte) 1;
    public static final byte ALG_RSA_SHA_PKCS1 = (byte) 2;
    public static final byte MODE_SIGN = (byte) 1;
    public static final byte MODE_VERIFY = (byte) 2;
    protected Signature() {
    }
    public static com.sun.ksecurity.Signature getInstance(byte p0, boolean p1) throws com.sun.ksecurity.CryptoException {
        return null;
    }
    public abstract void init(com.sun.ksecurity.Key p0, byte p1) throws com.sun.ksecurity.CryptoException;
    public abstract byte getAlgorithm();
    public abstract short getLength();
    public abstract void update(byte[] p0, int p1, int p2) throws com.sun.ksecurity.CryptoException;
    public abstract boolean verify(byte[] p0, int p1, int p2, byte[] p3, int p4, short p5) throws com.sun.ksecurity.CryptoException;
}
