// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.midp.lcdui;

public class EmulSoftButton {
    public EmulSoftButton() {
    }
    public static native void setLabel(int p0, java.lang.String p1);
}
