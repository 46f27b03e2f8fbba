// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.ksecurity;

public interface SecretKey extends com.sun.ksecurity.Key {
    public abstract void setKey(byte[] p0, short p1);
    public abstract byte getKey(byte[] p0, short p1);
}
