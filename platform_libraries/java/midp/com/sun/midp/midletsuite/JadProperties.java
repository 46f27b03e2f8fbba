// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.midletsuite;

public class JadProperties extends com.sun.midp.io.Properties {
    public JadProperties() {
    }
    public synchronized void load(java.io.InputStream p0) throws java.io.IOException, com.sun.midp.midletsuite.InvalidJadException {
    }
    public synchronized void load(java.io.InputStream p0, java.lang.String p1) throws java.io.IOException, com.sun.midp.midletsuite.InvalidJadException {
    }
}
