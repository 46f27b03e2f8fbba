// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kssl;

class Session {
    java.lang.String host;
    int port;
    byte[] id;
    byte[] master;
    com.sun.kssl.X509Certificate cert;
    Session(java.lang.String p0, int p1, byte[] p2, byte[] p3, com.sun.kssl.X509Certificate p4) {
    }
    static synchronized com.sun.kssl.Session get(java.lang.String p0, int p1) {
        return null;
    }
    static synchronized void add(java.lang.String p0, int p1, byte[] p2, byte[] p3, com.sun.kssl.X509Certificate p4) {
    }
    static synchronized void del(java.lang.String p0, int p1) {
    }
}
