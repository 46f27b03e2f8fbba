package com.nttdocomo.io;

public interface ClientObexConnection extends com.nttdocomo.io.ObexConnection {
    public abstract void connect() throws java.io.IOException;
    public abstract void connect(int a0) throws java.io.IOException;
    public abstract int getResponseCode();
    public abstract void sendRequest();
    public abstract void setOperation(int a0);
}
