package com.nttdocomo.io;

public interface ServerObexConnection extends com.nttdocomo.io.ObexConnection {
    public abstract void accept() throws java.io.IOException;
    public abstract void receiveRequest() throws java.io.IOException;
    public abstract int getOperation();
    public abstract void sendResponse(int a0) throws java.io.IOException;
}
