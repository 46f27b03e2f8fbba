// KDDI Phase 3 library stub
package com.kddi.io;

public interface BarcodeConnection extends javax.microedition.io.Connection {
    public static final int AUTO = 1;
    public static final int JAN = 2;
    public static final int QR = 3;
    public abstract com.kddi.camera.BarcodeContent capture() throws java.io.IOException;
    public abstract boolean isSupportedCode(int p0);
    public abstract boolean setCodeType(int p0);
    public abstract int getCodeType();
}
