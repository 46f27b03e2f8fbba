// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.security;

public class Permissions {
    public static final int NEVER = 0;
    public static final int ALLOW = 1;
    public static final int BLANKET = 2;
    public static final int SESSION = 3;
    public static final int ONE_SHOT = 4;
    public static final java.lang.String UNTRUSTED_DOMAIN_NAME = "untrusted";
    public Permissions() {
    }
    public static byte[][] forDomain(java.lang.String p0) {
        return null;
    }
    public static int getId(java.lang.String p0) {
        return 0;
    }
}
