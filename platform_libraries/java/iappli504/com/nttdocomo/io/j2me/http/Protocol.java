package com.nttdocomo.io.j2me.http;

public class Protocol extends java.lang.Object implements com.sun.cldc.io.ConnectionBaseInterface, com.nttdocomo.io.HttpConnection {
    public Protocol() { }
    public javax.microedition.io.Connection openPrim(java.lang.String a0, int a1, boolean a2) throws java.io.IOException { return null; }
    public void close() throws java.io.IOException { }
    public java.io.InputStream openInputStream() throws java.io.IOException { return null; }
    public java.io.DataInputStream openDataInputStream() throws java.io.IOException { return null; }
    public java.io.OutputStream openOutputStream() throws java.io.IOException { return null; }
    public java.io.DataOutputStream openDataOutputStream() throws java.io.IOException { return null; }
    public void connect() throws java.io.IOException { }
    public long getLength() { return 0; }
    public java.lang.String getType() { return null; }
    public java.lang.String getEncoding() { return null; }
    public java.lang.String getHeaderField(java.lang.String a0) { return null; }
    public java.lang.String getURL() { return null; }
    public void setRequestMethod(java.lang.String a0) throws java.io.IOException { }
    public void setRequestProperty(java.lang.String a0, java.lang.String a1) throws java.io.IOException { }
    public long getExpiration() { return 0; }
    public long getDate() { return 0; }
    public long getLastModified() { return 0; }
    public int getResponseCode() { return 0; }
    public java.lang.String getResponseMessage() { return null; }
    public void setIfModifiedSince(long a0) { }
}
