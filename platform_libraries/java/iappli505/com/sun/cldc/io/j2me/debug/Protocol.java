package com.sun.cldc.io.j2me.debug;

public class Protocol extends java.lang.Object implements com.sun.cldc.io.ConnectionBaseInterface, javax.microedition.io.StreamConnection {
    public Protocol() { }
    public javax.microedition.io.Connection openPrim(java.lang.String a0, int a1, boolean a2) throws java.io.IOException { return null; }
    public java.io.InputStream openInputStream() throws java.io.IOException { return null; }
    public java.io.DataInputStream openDataInputStream() throws java.io.IOException { return null; }
    public java.io.OutputStream openOutputStream() throws java.io.IOException { return null; }
    public java.io.DataOutputStream openDataOutputStream() throws java.io.IOException { return null; }
    public void close() throws java.io.IOException { }
}
