// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.midletsuite;

public interface InstallState {
    public abstract java.lang.String getAppProperty(java.lang.String p0);
    public abstract int getJarSize();
    public abstract java.lang.String getSuiteName();
    public abstract void stopInstallation();
}
