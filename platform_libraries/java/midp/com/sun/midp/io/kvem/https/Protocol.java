// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io.kvem.https;

public class Protocol extends com.sun.midp.io.j2me.https.Protocol {
    private com.sun.kvem.netmon.HttpMonitor monitor;
    public Protocol() {
    }
    protected javax.microedition.io.StreamConnection connect() throws java.io.IOException {
        return null;
    }
}
