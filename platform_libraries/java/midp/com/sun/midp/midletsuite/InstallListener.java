// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.midletsuite;

public interface InstallListener {
    public abstract void warning(com.sun.midp.midletsuite.InstallState p0);
    public abstract boolean confirmJarDownload(com.sun.midp.midletsuite.InstallState p0);
    public abstract void updateStatus(int p0, com.sun.midp.midletsuite.InstallState p1);
    public abstract boolean confirmRedirect(com.sun.midp.midletsuite.InstallState p0, java.lang.String p1);
}
