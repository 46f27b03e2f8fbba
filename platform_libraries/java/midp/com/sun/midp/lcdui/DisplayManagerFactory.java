// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.lcdui;

public class DisplayManagerFactory {
    public DisplayManagerFactory() {
    }
    public static com.sun.midp.lcdui.DisplayManager getDisplayManager() {
        return null;
    }
    public static void SetDisplayManagerImpl(com.sun.midp.lcdui.DisplayManager p0) {
    }
}
