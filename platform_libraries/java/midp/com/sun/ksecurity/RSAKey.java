// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.ksecurity;

abstract class RSAKey implements com.sun.ksecurity.Key {
    byte[] mod;
    byte[] exp;
    RSAKey(short p0) {
    }
    public boolean isInitialized() {
        return false;
    }
    public void clearKey() {
    }
    public short getSize() {
        return 0;
    }
    public void setModulus(byte[] p0, short p1, short p2) {
    }
    public void setExponent(byte[] p0, short p1, short p2) {
    }
    public short getModulus(byte[] p0, short p1) {
        return 0;
    }
    public short getExponent(byte[] p0, short p1) {
        return 0;
    }
    public abstract byte getType();
}
