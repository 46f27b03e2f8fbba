// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public class Display {
    public static javax.microedition.lcdui.Display getDisplay(javax.microedition.midlet.MIDlet p0) {
        return null;
    }
    public boolean isColor() {
        return false;
    }
    public int numColors() {
        return 0;
    }
    public javax.microedition.lcdui.Displayable getCurrent() {
        return null;
    }
    public void setCurrent(javax.microedition.lcdui.Displayable p0) {
    }
    public void setCurrent(javax.microedition.lcdui.Alert p0, javax.microedition.lcdui.Displayable p1) {
    }
    public void callSerially(java.lang.Runnable p0) {
    }
    Display(javax.microedition.midlet.MIDlet p0) {
    }
    static final java.lang.Object LCDUILock = null;
    static final java.lang.Object calloutLock = null;
    private javax.microedition.midlet.MIDlet midlet;
    private javax.microedition.lcdui.Displayable current;
    private java.util.Vector currentQueue;
    private javax.microedition.lcdui.Graphics screenGraphics;
    static native boolean isColor0();
    static native int numColors0();
    private static native void refresh(int p0, int p1, int p2, int p3);
    void refresh(javax.microedition.lcdui.Displayable p0, int p1, int p2, int p3, int p4) {
    }
    void serviceRepaints() {
    }
    void repaint(int p0, int p1, int p2, int p3) {
    }
    private void setCurrentImpl(javax.microedition.lcdui.Displayable p0) {
    }

    static class DisplayAccessor implements com.sun.midp.lcdui.DisplayAccess {
        DisplayAccessor(javax.microedition.lcdui.Display p0) {
        }
        public void flushImageToScreen(javax.microedition.lcdui.Image p0, int p1, int p2, int p3, int p4) {
        }
        public javax.microedition.lcdui.Display getDisplay() {
            return null;
        }
    }

    static class DisplayManagerImpl implements com.sun.midp.lcdui.DisplayManager, com.sun.midp.lcdui.SystemEventListener {
        DisplayManagerImpl() {
        }
        public void suspendPainting() {
        }
        public void resumePainting() {
        }
        public void activate(javax.microedition.midlet.MIDlet p0) {
        }
        public void deactivate(javax.microedition.midlet.MIDlet p0) {
        }
        public java.lang.Object createDisplay(com.sun.midp.security.SecurityToken p0, javax.microedition.midlet.MIDlet p1) {
            return null;
        }
        public void setSystemEventListener(com.sun.midp.lcdui.SystemEventListener p0) {
        }
        public void pauseMIDlet() {
        }
        public void exitMIDlet() {
        }
    }

    static class DisplayEvents implements com.sun.midp.lcdui.EventHandler {
        DisplayEvents() {
        }
        public void keyEvent(int p0, int p1) {
        }
        public void pointerEvent(int p0, int p1, int p2) {
        }
        public void commandEvent(int p0) {
        }
        public void pauseMIDlet() {
        }
        public void exitMIDlet() {
        }
    }
}
