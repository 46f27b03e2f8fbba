// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp;

public class Main {
    public Main() {
    }
    public static void main(java.lang.String[] p0) {
    }
    private static native void exitInternal(int p0);
}
