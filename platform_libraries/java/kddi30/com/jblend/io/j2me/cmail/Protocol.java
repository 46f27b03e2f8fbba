// KDDI Phase 3 library stub
package com.jblend.io.j2me.cmail;

public class Protocol implements com.sun.cldc.io.ConnectionBaseInterface, com.kddi.io.CMailConnection {
    private int handle;
    private int mode;
    private java.lang.String nickName;
    private java.lang.String message;
    public Protocol() {
    }
    public javax.microedition.io.Connection openPrim(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
        return null;
    }
    private static native int open0(byte[] p0) throws java.io.IOException;
    private static native void close0(int p0) throws java.io.IOException;
    public void setSingleMode() {
    }
    public void setNickName(java.lang.String p0) {
    }
    public void setMessage(java.lang.String p0) {
    }
    public java.lang.String getTelNo() throws java.io.IOException {
        return null;
    }
    public java.lang.String getNickName() throws java.io.IOException {
        return null;
    }
    public java.lang.String getMessage() throws java.io.IOException {
        return null;
    }
    public int getMode() throws java.io.IOException {
        return 0;
    }
    public void sendTo() throws java.io.IOException {
    }
    public int getMaximumLength() throws java.io.IOException {
        return 0;
    }
    public int getNominalLength() throws java.io.IOException {
        return 0;
    }
    public void send(javax.microedition.io.Datagram p0) throws java.io.IOException {
    }
    public void receive(javax.microedition.io.Datagram p0) throws java.io.IOException {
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
    public void close() throws java.io.IOException {
    }

    static class Receiver implements java.lang.Runnable {
        Receiver(com.jblend.io.j2me.cmail.Protocol p0) {
        }
        public void run() {
        }
    }
}
