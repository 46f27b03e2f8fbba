// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.midlet;

public interface MIDletSuite {
    public static final int SCHEDULE_TRANSIENT = 0;
    public abstract java.lang.String getProperty(java.lang.String p0);
    public abstract void addProperty(java.lang.String p0, java.lang.String p1);
    public abstract java.lang.String getStorageName();
    public abstract int getNumberOfMIDlets();
    public abstract boolean isRegistered();
    public abstract void checkIfPermissionAllowed(int p0);
    public abstract java.lang.String getInitialMIDletClassname();
}
