// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.cldc.io;

public abstract class ConnectionBase implements com.sun.cldc.io.ConnectionBaseInterface {
    public ConnectionBase() {
    }
    public javax.microedition.io.Connection openPrim(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
        return null;
    }
    public abstract void open(java.lang.String p0, int p1, boolean p2) throws java.io.IOException;
}
