// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.ksecurity;

public final class RSAPrivateKeyImpl extends com.sun.ksecurity.RSAKey implements com.sun.ksecurity.RSAPrivateKey {
    public RSAPrivateKeyImpl(short p0) {
        super((short) 0);
    }
    public byte getType() {
        return 0;
    }
}
