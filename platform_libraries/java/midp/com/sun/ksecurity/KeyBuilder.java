// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.ksecurity;

public class KeyBuilder {
    public static final byte TYPE_RC4 = (byte) 1;
    public static final byte TYPE_RSA_PUBLIC = (byte) 2;
    public static final byte TYPE_RSA_PRIVATE = (byte) 3;
    public static final short LENGTH_RC4 = (short) 128;
    public static final short LENGTH_RSA_512 = (short) 512;
    public static final short LENGTH_RSA_1024 = (short) 1024;
    KeyBuilder() {
    }
    public static com.sun.ksecurity.Key buildKey(byte p0, short p1, boolean p2) throws com.sun.ksecurity.CryptoException {
        return null;
    }
}
