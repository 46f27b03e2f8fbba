package com.sun.cldc.i18n.j2me;

public class ISO8859_1_Writer extends com.sun.cldc.i18n.StreamWriter {
    public ISO8859_1_Writer() { }
    public void write(int a0) throws java.io.IOException { }
    public void write(char[] a0, int a1, int a2) throws java.io.IOException { }
    public void write(java.lang.String a0, int a1, int a2) throws java.io.IOException { }
    public int sizeOf(char[] a0, int a1, int a2) { return 0; }
}
