// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.cldc.io.j2me.datagram;

public class Protocol implements com.sun.cldc.io.ConnectionBaseInterface, javax.microedition.io.DatagramConnection {
    int handle;
    private java.lang.String host;
    private int port;
    private boolean open;
    public Protocol() {
    }
    public javax.microedition.io.Connection openPrim(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
        return null;
    }
    public void open(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
    }
    public int getMaximumLength() throws java.io.IOException {
        return 0;
    }
    public int getNominalLength() throws java.io.IOException {
        return 0;
    }
    public void send(javax.microedition.io.Datagram p0) throws java.io.IOException {
    }
    public synchronized void receive(javax.microedition.io.Datagram p0) throws java.io.IOException {
    }
    public void close() throws java.io.IOException {
    }
    public javax.microedition.io.Datagram newDatagram(int p0) throws java.io.IOException {
        return null;
    }
    public javax.microedition.io.Datagram newDatagram(int p0, java.lang.String p1) throws java.io.IOException {
        return null;
    }
    public javax.microedition.io.Datagram newDatagram(byte[] p0, int p1) throws java.io.IOException {
        return null;
    }
    public javax.microedition.io.Datagram newDatagram(byte[] p0, int p1, java.lang.String p2) throws java.io.IOException {
        return null;
    }
    static native int open0(int p0) throws java.io.IOException;
    static native int send0(int p0, int p1, int p2, byte[] p3, int p4, int p5) throws java.io.IOException;
    static native int receive0(int p0, int[] p1, byte[] p2, int p3, int p4) throws java.io.IOException;
    static native void close0(int p0) throws java.io.IOException;
    static native int getMaximumLength0(int p0) throws java.io.IOException;
    static native int getNominalLength0(int p0) throws java.io.IOException;
    static native java.lang.String addr2string(int p0);
}
