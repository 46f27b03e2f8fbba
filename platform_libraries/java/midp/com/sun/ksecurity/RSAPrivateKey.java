// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.ksecurity;

public interface RSAPrivateKey extends com.sun.ksecurity.PrivateKey {
    public abstract void setModulus(byte[] p0, short p1, short p2);
    public abstract void setExponent(byte[] p0, short p1, short p2);
    public abstract short getModulus(byte[] p0, short p1);
    public abstract short getExponent(byte[] p0, short p1);
}
