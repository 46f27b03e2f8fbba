package com.sun.cldc.i18n.j2me;

public class ISO8859_1_Reader extends com.sun.cldc.i18n.StreamReader {
    public ISO8859_1_Reader() { }
    public int read() throws java.io.IOException { return 0; }
    public int read(char[] a0, int a1, int a2) throws java.io.IOException { return 0; }
    public int sizeOf(byte[] a0, int a1, int a2) { return 0; }
}
