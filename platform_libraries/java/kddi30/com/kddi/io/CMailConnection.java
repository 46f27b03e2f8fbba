// KDDI Phase 3 library stub
package com.kddi.io;

public interface CMailConnection extends javax.microedition.io.DatagramConnection {
    public static final int rawDgramSize = 1;
    public static final int encDgramSize = 2;
    public static final int SINGLE_MODE = 3;
    public static final int CONNECT_FAILURE = 4;
    public static final int CONNECT_NO_SUPPORT = 5;
    public static final int CONNECT_SUCCESS = 6;
    public abstract void setSingleMode();
    public abstract void setNickName(java.lang.String p0);
    public abstract void setMessage(java.lang.String p0);
    public abstract java.lang.String getTelNo() throws java.io.IOException;
    public abstract java.lang.String getNickName() throws java.io.IOException;
    public abstract java.lang.String getMessage() throws java.io.IOException;
    public abstract int getMode() throws java.io.IOException;
    public abstract void sendTo() throws java.io.IOException;
}
