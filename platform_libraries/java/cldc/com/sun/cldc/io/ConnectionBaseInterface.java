package com.sun.cldc.io;

public interface ConnectionBaseInterface {
    public abstract javax.microedition.io.Connection openPrim(java.lang.String a0, int a1, boolean a2) throws java.io.IOException;
}
