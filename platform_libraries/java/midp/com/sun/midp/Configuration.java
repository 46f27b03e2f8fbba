// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp;

public class Configuration {
    private Configuration() {
    }
    public static java.lang.String getProperty(java.lang.String p0) {
        return null;
    }
    private static native java.lang.String getProperty0(java.lang.String p0);
}
