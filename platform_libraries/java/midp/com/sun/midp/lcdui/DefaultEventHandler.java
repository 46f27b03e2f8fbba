// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.lcdui;

public class DefaultEventHandler implements com.sun.midp.lcdui.EventHandler {
    private static com.sun.midp.lcdui.EventHandler handler;
    private static com.sun.midp.lcdui.InputMethodHandler inputHandler;
    public DefaultEventHandler() {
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
    public static com.sun.midp.lcdui.EventHandler getEventHandler() {
        return null;
    }
    private native int readNextEvent(int[] p0);

    static class EventLoop extends java.lang.Thread {
        EventLoop(com.sun.midp.lcdui.DefaultEventHandler p0) {
        }
        public void run() {
        }
    }
}
