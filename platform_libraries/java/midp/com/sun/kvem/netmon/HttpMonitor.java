// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.netmon;

public class HttpMonitor {
    public HttpMonitor() {
    }
    public void connect(java.lang.String p0) {
    }
    public void request(java.lang.String p0, java.lang.String p1) {
    }
    public void response(int p0, java.lang.String p1) {
    }
    public void disconnect() {
    }
}
