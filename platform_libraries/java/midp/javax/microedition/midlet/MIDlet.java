// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.midlet;

public abstract class MIDlet {
    protected MIDlet() {
    }
    protected abstract void startApp() throws javax.microedition.midlet.MIDletStateChangeException;
    protected abstract void pauseApp();
    protected abstract void destroyApp(boolean p0) throws javax.microedition.midlet.MIDletStateChangeException;
    public final void notifyDestroyed() {
    }
    public final void notifyPaused() {
    }
    public final java.lang.String getAppProperty(java.lang.String p0) {
        return null;
    }
    public final void resumeRequest() {
    }
    private com.sun.midp.midlet.MIDletState state;
    final com.sun.midp.midlet.MIDletState getMIDletState() {
        return null;
    }
}
