// KDDI Phase 3 library stub
package com.jblend.io.j2me.barcode;

public class Protocol implements com.sun.cldc.io.ConnectionBaseInterface, com.kddi.io.BarcodeConnection {
    private int codeType;
    public Protocol() {
    }
    public javax.microedition.io.Connection openPrim(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
        return null;
    }
    public void close() throws java.io.IOException {
    }
    public com.kddi.camera.BarcodeContent capture() throws java.io.IOException {
        return null;
    }
    public boolean isSupportedCode(int p0) {
        return false;
    }
    public boolean setCodeType(int p0) {
        return false;
    }
    public int getCodeType() {
        return 0;
    }
}
