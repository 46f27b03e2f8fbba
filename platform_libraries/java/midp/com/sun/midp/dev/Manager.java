// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.dev;

public class Manager extends javax.microedition.midlet.MIDlet implements javax.microedition.lcdui.CommandListener {
    public Manager() {
    }
    protected void startApp() {
    }
    protected void pauseApp() {
    }
    protected void destroyApp(boolean p0) {
    }
    public void commandAction(javax.microedition.lcdui.Command p0, javax.microedition.lcdui.Displayable p1) {
    }

    static class MIDletSuiteInfo {
        java.lang.String storageName;
        java.lang.String displayName;
        int numberOfMidlets;
        MIDletSuiteInfo(java.lang.String p0, com.sun.midp.midletsuite.MIDletSuiteImpl p1) {
        }
    }
}
