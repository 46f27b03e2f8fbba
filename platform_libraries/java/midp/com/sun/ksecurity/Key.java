// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.ksecurity;

public interface Key {
    public abstract boolean isInitialized();
    public abstract void clearKey();
    public abstract byte getType();
    public abstract short getSize();
}
