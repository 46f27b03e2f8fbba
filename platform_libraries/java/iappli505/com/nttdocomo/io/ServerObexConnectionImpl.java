package com.nttdocomo.io;

abstract class ServerObexConnectionImpl extends java.lang.Object implements com.nttdocomo.io.ServerObexConnection {
    ServerObexConnectionImpl() { }
    public abstract void accept() throws java.io.IOException;
    public abstract void receiveRequest() throws java.io.IOException;
    public abstract int getOperation();
    public abstract void sendResponse(int a0) throws java.io.IOException;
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
