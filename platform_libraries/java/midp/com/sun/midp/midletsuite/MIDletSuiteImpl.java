// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.midletsuite;

public class MIDletSuiteImpl implements com.sun.midp.midlet.MIDletSuite {
    private java.lang.String storageRoot;
    private java.lang.String storageName;
    private com.sun.midp.midletsuite.JadProperties jadProps;
    private com.sun.midp.midletsuite.ManifestProperties jarProps;
    public MIDletSuiteImpl(com.sun.midp.security.SecurityToken p0, java.lang.String p1, java.lang.String p2) {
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
