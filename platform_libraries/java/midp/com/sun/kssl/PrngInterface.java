// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kssl;

public class PrngInterface {
    public PrngInterface() {
    }
    public static byte[] getBytes(int p0) {
        return null;
    }
}
