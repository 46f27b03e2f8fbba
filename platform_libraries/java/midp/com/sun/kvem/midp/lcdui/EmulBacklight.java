// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.midp.lcdui;

public class EmulBacklight {
    public EmulBacklight() {
    }
    public static native void setBacklight(boolean p0);
}
