// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.midlet;

public class Selector extends javax.microedition.midlet.MIDlet implements javax.microedition.lcdui.CommandListener, java.lang.Runnable {
    public Selector() {
    }
    public void startApp() {
    }
    public void pauseApp() {
    }
    public void destroyApp(boolean p0) {
    }
    public void commandAction(javax.microedition.lcdui.Command p0, javax.microedition.lcdui.Displayable p1) {
    }
    public void run() {
    }
}
