// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.midlet;

public abstract class MIDletState {
    static final int ACTIVE = 1;
    static final int PAUSED = 2;
    static final int PAUSED_RESUME = 3;
    static final int DESTROY_PENDING = 4;
    static final int DESTROYED = 5;
    private int state;
    private javax.microedition.lcdui.Display display;
    protected javax.microedition.midlet.MIDlet midlet;
    private com.sun.midp.midlet.Scheduler scheduler;
    protected MIDletState(javax.microedition.midlet.MIDlet p0) {
    }
    public javax.microedition.midlet.MIDlet getMIDlet() {
        return null;
    }
    public final void notifyDestroyed() {
    }
    public final void notifyPaused() {
    }
    public final void resumeRequest() {
    }
    public static javax.microedition.lcdui.Display getDisplay(javax.microedition.midlet.MIDlet p0) {
        return null;
    }
    protected abstract void startApp() throws javax.microedition.midlet.MIDletStateChangeException;
    protected abstract void pauseApp();
    protected abstract void destroyApp(boolean p0) throws javax.microedition.midlet.MIDletStateChangeException;
    int getState() {
        return 0;
    }
    void setState(int p0) {
    }
}
