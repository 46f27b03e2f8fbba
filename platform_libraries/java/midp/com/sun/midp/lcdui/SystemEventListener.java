// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.lcdui;

public interface SystemEventListener {
    public abstract void pauseMIDlet();
    public abstract void exitMIDlet();
}
