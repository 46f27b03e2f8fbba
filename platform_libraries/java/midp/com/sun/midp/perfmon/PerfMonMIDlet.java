// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.perfmon;

public class PerfMonMIDlet extends javax.microedition.midlet.MIDlet {
    public PerfMonMIDlet() {
    }
    protected void startApp() {
    }
    protected void pauseApp() {
    }
    protected void destroyApp(boolean p0) {
    }
}
