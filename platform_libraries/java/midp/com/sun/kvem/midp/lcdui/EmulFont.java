// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.midp.lcdui;

public class EmulFont {
    public EmulFont() {
    }
    public static native int getFontHeight(int p0, int p1, int p2);
}
