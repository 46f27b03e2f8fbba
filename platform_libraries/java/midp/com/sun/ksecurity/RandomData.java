// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.ksecurity;

public class RandomData {
    public static final byte ALG_PSEUDO_RANDOM = (byte) 1;
    RandomData() {
    }
    public static com.sun.ksecurity.RandomData getInstance(byte p0) throws com.sun.ksecurity.CryptoException {
        return null;
    }
    public void generateData(byte[] p0, short p1, short p2) {
    }
    public void setSeed(byte[] p0, short p1, short p2) {
    }
}
