// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.ksecurity;

public interface PrivateKey extends com.sun.ksecurity.Key {
}
