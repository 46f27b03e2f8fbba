// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.midletsuite;

public class ManifestProperties extends com.sun.midp.midletsuite.JadProperties {
    public ManifestProperties() {
    }
    public synchronized void load(java.io.InputStream p0) throws java.io.IOException, com.sun.midp.midletsuite.InvalidJadException {
    }
}
