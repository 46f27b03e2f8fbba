// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.dev;

public class GraphicalInstaller extends javax.microedition.midlet.MIDlet implements javax.microedition.lcdui.CommandListener, javax.microedition.lcdui.ItemStateListener {
    public GraphicalInstaller() {
    }
    protected void startApp() {
    }
    protected void pauseApp() {
    }
    protected void destroyApp(boolean p0) {
    }
    public void commandAction(javax.microedition.lcdui.Command p0, javax.microedition.lcdui.Displayable p1) {
    }
    public void itemStateChanged(javax.microedition.lcdui.Item p0) {
    }

    static class BackgroundInstaller implements java.lang.Runnable, com.sun.midp.midletsuite.InstallListener {
        BackgroundInstaller(com.sun.midp.dev.GraphicalInstaller p0, java.lang.String p1, java.lang.String p2, java.lang.String p3, boolean p4) {
        }
        public void run() {
        }
        public void warning(com.sun.midp.midletsuite.InstallState p0) {
        }
        public boolean confirmJarDownload(com.sun.midp.midletsuite.InstallState p0) {
            return false;
        }
        public void updateStatus(int p0, com.sun.midp.midletsuite.InstallState p1) {
        }
        public boolean confirmRedirect(com.sun.midp.midletsuite.InstallState p0, java.lang.String p1) {
            return false;
        }
    }
}
