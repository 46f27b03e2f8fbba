// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.publickeystore;

public class KeyStoreException extends java.lang.RuntimeException {
    public KeyStoreException(java.lang.String p0) {
    }
}
