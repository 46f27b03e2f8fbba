// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.ksecurity;

public abstract class Cipher {
    public static final byte ALG_ARC4 = (byte) 1;
    public static final byte ALG_RSA_PKCS1 = (byte) 2;
    public static final byte MODE_DECRYPT = (byte) 1;
    public static final byte MODE_ENCRYPT = (byte) 2;
    protected Cipher() {
    }
    public static com.sun.ksecurity.Cipher getInstance(byte p0, boolean p1) throws com.sun.ksecurity.CryptoException {
        return null;
    }
    public abstract void init(com.sun.ksecurity.Key p0, byte p1) throws com.sun.ksecurity.CryptoException;
    public abstract void init(com.sun.ksecurity.Key p0, byte p1, byte[] p2, int p3, int p4) throws com.sun.ksecurity.CryptoException;
    public abstract byte getAlgorithm();
    public abstract int doFinal(byte[] p0, int p1, int p2, byte[] p3, int p4) throws com.sun.ksecurity.CryptoException;
    public abstract int update(byte[] p0, int p1, int p2, byte[] p3, int p4) throws com.sun.ksecurity.CryptoException;
}
