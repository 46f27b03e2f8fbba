// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.dev;

public class DevMIDletSuiteImpl extends com.sun.midp.midletsuite.MIDletSuiteImpl {
    public DevMIDletSuiteImpl(com.sun.midp.security.SecurityToken p0, java.lang.String p1) {
        super((com.sun.midp.security.SecurityToken) null, (java.lang.String) null, (java.lang.String) null);
    }
}
