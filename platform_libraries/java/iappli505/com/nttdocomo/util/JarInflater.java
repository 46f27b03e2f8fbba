package com.nttdocomo.util;

public class JarInflater extends java.lang.Object {
    public JarInflater(java.io.InputStream a0) throws com.nttdocomo.util.JarFormatException, java.io.IOException { }
    public JarInflater(byte[] a0) throws com.nttdocomo.util.JarFormatException { }
    public void close() { }
    public long getSize(java.lang.String a0) throws com.nttdocomo.util.JarFormatException { return 0; }
    public java.io.InputStream getInputStream(java.lang.String a0) throws com.nttdocomo.util.JarFormatException { return null; }
}
