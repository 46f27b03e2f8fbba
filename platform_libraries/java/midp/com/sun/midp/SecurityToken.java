// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp;

public class SecurityToken {
    SecurityToken() {
    }
}
