// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io;

public abstract class Util {
    public Util() {
    }
    public static byte[] toCString(java.lang.String p0) {
        return null;
    }
    public static java.lang.String toJavaString(byte[] p0) {
        return null;
    }
    public static java.util.Vector getCommaSeparatedValues(java.lang.String p0) {
        return null;
    }
}
