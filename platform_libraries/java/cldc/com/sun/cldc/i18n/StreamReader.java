package com.sun.cldc.i18n;

public abstract class StreamReader extends java.io.Reader {
    protected java.io.InputStream in;
    public StreamReader() { }
    public java.io.Reader open(java.io.InputStream a0, java.lang.String a1) throws java.io.UnsupportedEncodingException { return null; }
    public void close() throws java.io.IOException { }
    public abstract int sizeOf(byte[] a0, int a1, int a2);
}
