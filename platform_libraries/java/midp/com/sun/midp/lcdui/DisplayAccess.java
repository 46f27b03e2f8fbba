// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.lcdui;

public interface DisplayAccess {
    public abstract void flushImageToScreen(javax.microedition.lcdui.Image p0, int p1, int p2, int p3, int p4);
    public abstract javax.microedition.lcdui.Display getDisplay();
}
