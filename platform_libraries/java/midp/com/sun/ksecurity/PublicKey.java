// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.ksecurity;

public interface PublicKey extends com.sun.ksecurity.Key {
}
