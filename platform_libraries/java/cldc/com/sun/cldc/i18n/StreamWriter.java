package com.sun.cldc.i18n;

public abstract class StreamWriter extends java.io.Writer {
    protected java.io.OutputStream out;
    public StreamWriter() { }
    public java.io.Writer open(java.io.OutputStream a0, java.lang.String a1) throws java.io.UnsupportedEncodingException { return null; }
    public void flush() throws java.io.IOException { }
    public void close() throws java.io.IOException { }
    public abstract int sizeOf(char[] a0, int a1, int a2);
}
