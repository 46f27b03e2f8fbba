// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.security;

public class SecurityDomain {
    private java.lang.String name;
    public SecurityDomain(java.lang.String p0) {
    }
    public java.lang.String getName() {
        return null;
    }
    public void checkIfPermissionAllowed(int p0) {
    }
    public boolean checkIfPermitted(int p0) {
        return false;
    }
}
