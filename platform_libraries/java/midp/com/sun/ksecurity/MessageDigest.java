// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.ksecurity;

public abstract class MessageDigest {
    public static final byte ALG_MD5 = (byte) 1;
    public static final byte ALG_SHA = (byte) 2;
    protected MessageDigest() {
    }
    public static com.sun.ksecurity.MessageDigest getInstance(byte p0, boolean p1) throws com.sun.ksecurity.CryptoException {
        return null;
    }
    public abstract byte getAlgorithm();
    public abstract byte getLength();
    public abstract short doFinal(byte[] p0, int p1, int p2, byte[] p3, int p4);
    public abstract void update(byte[] p0, int p1, int p2);
    public abstract void reset();
    public abstract java.lang.Object clone();
}
