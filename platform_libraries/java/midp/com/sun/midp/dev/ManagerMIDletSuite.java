// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.dev;

class ManagerMIDletSuite implements com.sun.midp.midlet.MIDletSuite {
    ManagerMIDletSuite(java.lang.String p0) {
    }
    public java.lang.String getProperty(java.lang.String p0) {
        return null;
    }
    public void addProperty(java.lang.String p0, java.lang.String p1) {
    }
    public java.lang.String getStorageName() {
        return null;
    }
    public int getNumberOfMIDlets() {
        return 0;
    }
    public boolean isRegistered() {
        return false;
    }
    public void checkIfPermissionAllowed(int p0) {
    }
    public java.lang.String getInitialMIDletClassname() {
        return null;
    }
}
