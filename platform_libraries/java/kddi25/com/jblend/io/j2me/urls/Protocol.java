// KDDI Phase 2.5 library stub
package com.jblend.io.j2me.urls;

public class Protocol extends com.sun.midp.io.j2me.https.Protocol {
    public Protocol() {
    }
    protected javax.microedition.io.StreamConnection connect() throws java.io.IOException {
        return null;
    }
}
