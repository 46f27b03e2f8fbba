package com.sun.cldc.i18n;

public class Helper extends java.lang.Object {
    private static java.lang.String defaultEncoding;
    private static java.lang.String defaultMEPath;
    public Helper() { }
    public static java.io.Reader getStreamReader(java.io.InputStream a0) { return null; }
    public static java.io.Reader getStreamReader(java.io.InputStream a0, java.lang.String a1) throws java.io.UnsupportedEncodingException { return null; }
    public static java.io.Writer getStreamWriter(java.io.OutputStream a0) { return null; }
    public static java.io.Writer getStreamWriter(java.io.OutputStream a0, java.lang.String a1) throws java.io.UnsupportedEncodingException { return null; }
    public static char[] byteToCharArray(byte[] a0, int a1, int a2) { return null; }
    public static byte[] charToByteArray(char[] a0, int a1, int a2) { return null; }
    public static char[] byteToCharArray(byte[] a0, int a1, int a2, java.lang.String a3) throws java.io.UnsupportedEncodingException { return null; }
    public static byte[] charToByteArray(char[] a0, int a1, int a2, java.lang.String a3) throws java.io.UnsupportedEncodingException { return null; }
    private static com.sun.cldc.i18n.StreamReader getStreamReaderPrim(java.lang.String a0) throws java.io.UnsupportedEncodingException { return null; }
    private static com.sun.cldc.i18n.StreamWriter getStreamWriterPrim(java.lang.String a0) throws java.io.UnsupportedEncodingException { return null; }
    private static java.lang.String internalNameForEncoding(java.lang.String a0) { return null; }
}
