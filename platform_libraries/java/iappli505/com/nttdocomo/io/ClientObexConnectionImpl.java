package com.nttdocomo.io;

abstract class ClientObexConnectionImpl extends java.lang.Object implements com.nttdocomo.io.ClientObexConnection {
    ClientObexConnectionImpl() { }
    public abstract void connect() throws java.io.IOException;
    public abstract void connect(int a0) throws java.io.IOException;
    public abstract int getResponseCode();
    public abstract void sendRequest();
    public abstract void setOperation(int a0);
    public abstract int getCommMode();
    public abstract int getContentLength();
    public abstract java.lang.String getName();
    public abstract long getTime();
    public abstract java.lang.String getType();
    public abstract void setName(java.lang.String a0);
    public abstract void setTime(long a0);
    public abstract void setType(java.lang.String a0);
    public abstract java.io.InputStream openInputStream() throws java.io.IOException;
    public abstract java.io.DataInputStream openDataInputStream() throws java.io.IOException;
    public abstract java.io.OutputStream openOutputStream() throws java.io.IOException;
    public abstract java.io.DataOutputStream openDataOutputStream() throws java.io.IOException;
    public abstract void close() throws java.io.IOException;
}
