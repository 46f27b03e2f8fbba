// KDDI Phase 3 library stub
package com.kddi.io;

public class CMailDatagram extends com.sun.cldc.io.GeneralBase implements javax.microedition.io.Datagram {
    public CMailDatagram() {
    }
    public int read() throws java.io.IOException {
        return 0;
    }
    public void write(int p0) throws java.io.IOException {
    }
    public java.lang.String getAddress() {
        return null;
    }
    public byte[] getData() {
        return null;
    }
    public int getLength() {
        return 0;
    }
    public int getOffset() {
        return 0;
    }
    public void setAddress(java.lang.String p0) throws java.io.IOException {
    }
    public void setAddress(javax.microedition.io.Datagram p0) {
    }
    public void setLength(int p0) {
    }
    public void setData(byte[] p0, int p1, int p2) {
    }
    public void reset() {
    }
}
