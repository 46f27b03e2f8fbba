// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.cldc.io.j2me.datagram;

public class DatagramObject extends com.sun.cldc.io.GeneralBase implements javax.microedition.io.Datagram {
    byte[] buffer;
    int offset;
    int length;
    java.lang.String address;
    int ipNumber;
    int port;
    int readWritePtr;
    public DatagramObject(byte[] p0, int p1) {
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
    public long skip(long p0) throws java.io.IOException {
        return 0L;
    }
    public int read() {
        return 0;
    }
    public void write(int p0) throws java.io.IOException {
    }
}
