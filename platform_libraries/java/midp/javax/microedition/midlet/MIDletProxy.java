// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.midlet;

class MIDletProxy extends com.sun.midp.midlet.MIDletState {
    MIDletProxy(javax.microedition.midlet.MIDlet p0) {
        super((javax.microedition.midlet.MIDlet) null);
    }
    protected void startApp() throws javax.microedition.midlet.MIDletStateChangeException {
    }
    protected void pauseApp() {
    }
    protected void destroyApp(boolean p0) throws javax.microedition.midlet.MIDletStateChangeException {
    }
}
