// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.security;

public final class SecurityToken {
    SecurityToken(com.sun.midp.security.SecurityDomain p0) {
    }
    public void checkIfPermissionAllowed(int p0) {
    }
}
