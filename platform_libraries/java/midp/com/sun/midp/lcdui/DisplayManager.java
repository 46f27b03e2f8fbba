// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.lcdui;

public interface DisplayManager {
    public abstract void suspendPainting();
    public abstract void resumePainting();
    public abstract void activate(javax.microedition.midlet.MIDlet p0);
    public abstract void deactivate(javax.microedition.midlet.MIDlet p0);
    public abstract java.lang.Object createDisplay(com.sun.midp.security.SecurityToken p0, javax.microedition.midlet.MIDlet p1);
    public abstract void setSystemEventListener(com.sun.midp.lcdui.SystemEventListener p0);
}
