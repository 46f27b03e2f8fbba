package com.nttdocomo.io.j2me.events;

public class Protocol extends java.lang.Object implements com.sun.cldc.io.ConnectionBaseInterface {
    public Protocol() { }
    public javax.microedition.io.Connection openPrim(java.lang.String a0, int a1, boolean a2) throws java.io.IOException { return null; }
}
