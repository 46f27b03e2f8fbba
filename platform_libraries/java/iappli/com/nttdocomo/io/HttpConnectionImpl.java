package com.nttdocomo.io;

abstract class HttpConnectionImpl extends java.lang.Object implements com.nttdocomo.io.HttpConnection {
    HttpConnectionImpl() { }
    public abstract void close() throws java.io.IOException;
    public abstract java.io.InputStream openInputStream() throws java.io.IOException;
    public abstract java.io.OutputStream openOutputStream() throws java.io.IOException;
    public abstract void connect() throws java.io.IOException;
    public abstract long getLength();
    public abstract java.lang.String getType();
    public abstract java.lang.String getEncoding();
    public abstract java.lang.String getHeaderField(java.lang.String a0);
    public abstract java.lang.String getURL();
    public abstract void setRequestMethod(java.lang.String a0) throws java.io.IOException;
    public abstract void setRequestProperty(java.lang.String a0, java.lang.String a1) throws java.io.IOException;
    public abstract long getExpiration();
    public abstract long getDate();
    public abstract long getLastModified();
    public abstract java.io.DataInputStream openDataInputStream() throws java.io.IOException;
    public abstract java.io.DataOutputStream openDataOutputStream() throws java.io.IOException;
}
