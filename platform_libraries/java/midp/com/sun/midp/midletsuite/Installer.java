// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.midletsuite;

public class Installer {
    public static final java.lang.String JAD_MT = "text/vnd.sun.j2me.app-descriptor";
    public static final java.lang.String JAR_MT_1 = "application/java";
    public static final java.lang.String JAR_MT_2 = "application/java-archive";
    protected com.sun.midp.midletsuite.Installer.InstallStateImpl state;
    protected Installer() {
    }
    public static com.sun.midp.midletsuite.Installer getInstaller() {
        return null;
    }
    public java.lang.String installJad(java.lang.String p0, boolean p1, boolean p2, com.sun.midp.midletsuite.InstallListener p3) throws java.io.IOException, com.sun.midp.midletsuite.InvalidJadException, java.lang.SecurityException {
        return null;
    }
    public java.lang.String installJar(java.lang.String p0, boolean p1, boolean p2, com.sun.midp.midletsuite.InstallListener p3) throws java.io.IOException, com.sun.midp.midletsuite.InvalidJadException, java.lang.SecurityException {
        return null;
    }
    public com.sun.midp.midlet.MIDletSuite getMIDletSuite(java.lang.String p0) {
        return null;
    }
    public java.lang.String[] list() {
        return null;
    }
    public void remove(java.lang.String p0) {
    }
    public java.lang.String getStorageRoot() {
        return null;
    }
    public int getStorageSize() {
        return 0;
    }

    protected static class InstallStateImpl implements com.sun.midp.midletsuite.InstallState {
        protected InstallStateImpl() {
        }
        public java.lang.String getAppProperty(java.lang.String p0) {
            return null;
        }
        public int getJarSize() {
            return 0;
        }
        public java.lang.String getSuiteName() {
            return null;
        }
        public void stopInstallation() {
        }
    }
}
