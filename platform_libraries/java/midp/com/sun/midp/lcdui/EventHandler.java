// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.lcdui;

public interface EventHandler {
    public abstract void keyEvent(int p0, int p1);
    public abstract void pointerEvent(int p0, int p1, int p2);
    public abstract void commandEvent(int p0);
    public abstract void pauseMIDlet();
    public abstract void exitMIDlet();
}
