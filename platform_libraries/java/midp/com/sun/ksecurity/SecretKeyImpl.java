// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.ksecurity;

class SecretKeyImpl implements com.sun.ksecurity.SecretKey {
    byte[] secret;
    byte type;
    SecretKeyImpl(byte p0, short p1) {
    }
    public boolean isInitialized() {
        return false;
    }
    public void clearKey() {
    }
    public byte getType() {
        return 0;
    }
    public short getSize() {
        return 0;
    }
    public void setKey(byte[] p0, short p1) {
    }
    public byte getKey(byte[] p0, short p1) {
        return 0;
    }
}
