// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io.j2me.http;

class StreamsConnectionPool {
    private java.util.Vector connections;
    StreamsConnectionPool(int p0, long p1) {
    }
    synchronized com.sun.midp.io.j2me.http.StreamsConnection get(java.lang.String p0, int p1) {
        return null;
    }
    synchronized boolean add(com.sun.midp.io.j2me.http.StreamsConnection p0) {
        return false;
    }
    synchronized void remove(com.sun.midp.io.j2me.http.StreamsConnection p0) {
    }
}
