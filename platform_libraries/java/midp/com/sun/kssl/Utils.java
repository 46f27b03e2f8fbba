// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kssl;

public class Utils {
    public Utils() {
    }
    public static java.lang.String hexEncode(byte[] p0, int p1, int p2, int p3) {
        return null;
    }
    public static java.lang.String hexEncode(byte[] p0) {
        return null;
    }
    public static int getInt(byte[] p0, int p1) {
        return 0;
    }
    public static int getShort(byte[] p0, int p1) {
        return 0;
    }
}
