// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.midletsuite;

public class SecureInstaller extends com.sun.midp.midletsuite.Installer {
    public SecureInstaller() {
    }
}
