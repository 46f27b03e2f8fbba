// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.midp.lcdui;

public class EmulDisplay {
    public EmulDisplay() {
    }
    public static native int getDisplayWidth();
    public static native int getDisplayHeight();
    public static native boolean isColor();
    public static native int numColors();
}
