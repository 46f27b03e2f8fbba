// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.midp.lcdui;

public class EmulVibrator {
    public EmulVibrator() {
    }
    public static native void vibrate(int p0);
}
