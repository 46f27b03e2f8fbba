// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp;

public final class Version {
    public static final java.lang.String MIDP_VERSION = "1.0";
    private Version() {
    }
}
