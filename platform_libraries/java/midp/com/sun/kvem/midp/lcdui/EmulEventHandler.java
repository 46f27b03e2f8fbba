// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.midp.lcdui;

public class EmulEventHandler extends com.sun.midp.lcdui.DefaultEventHandler {
    public EmulEventHandler() {
    }
    public void keyEvent(int p0, int p1) {
    }
    public void pointerEvent(int p0, int p1, int p2) {
    }

    public static class EventLoop extends java.lang.Thread {
        public EventLoop() {
        }
        public void run() {
        }
    }
}
