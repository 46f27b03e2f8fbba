// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.midlet;

public class Scheduler {
    private static com.sun.midp.midlet.Scheduler scheduler;
    private com.sun.midp.midlet.MIDletSuite midletSuite;
    private java.util.Vector midlets;
    protected Scheduler() {
    }
    public static synchronized com.sun.midp.midlet.Scheduler getScheduler() {
        return null;
    }
    public boolean schedule(com.sun.midp.midlet.MIDletSuite p0) throws java.lang.Exception {
        return false;
    }
    public void shutdown() {
    }
    public com.sun.midp.midlet.MIDletSuite getMIDletSuite() {
        return null;
    }
    protected void register(javax.microedition.midlet.MIDlet p0) {
    }
    protected void midletStateChanged(com.sun.midp.midlet.MIDletState p0) {
    }
    public void scheduleMIDlet(javax.microedition.midlet.MIDlet p0) {
    }
}
