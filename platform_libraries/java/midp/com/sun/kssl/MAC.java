// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kssl;

class MAC {
    private com.sun.ksecurity.MessageDigest md;
    private byte[] macSecret;
    private long sequenceNumber;
    MAC() {
    }
    byte[] getMAC(byte p0, byte[] p1, int p2, int p3) {
        return null;
    }
    void checkMAC(byte p0, byte[] p1, int p2, int p3, byte[] p4) throws java.io.IOException {
    }
    void incrementSequenceNumber() {
    }
}
