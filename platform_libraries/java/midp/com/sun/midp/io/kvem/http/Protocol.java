// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io.kvem.http;

public class Protocol extends com.sun.midp.io.j2me.http.Protocol {
    private com.sun.kvem.netmon.HttpMonitor monitor;
    public Protocol() {
    }
    protected javax.microedition.io.StreamConnection connect() throws java.io.IOException {
        return null;
    }
}
