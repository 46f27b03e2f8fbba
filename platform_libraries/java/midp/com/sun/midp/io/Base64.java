// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io;

public class Base64 {
    public Base64() {
    }
    public static java.lang.String encode(byte[] p0, int p1, int p2) {
        return null;
    }
    public static byte[] decode(java.lang.String p0) throws java.io.IOException {
        return null;
    }
}
