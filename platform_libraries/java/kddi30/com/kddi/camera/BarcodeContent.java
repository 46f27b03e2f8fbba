// KDDI Phase 3 library stub
package com.kddi.camera;

public class BarcodeContent {
    public static final int BINARY = 1;
    public static final int STRING = 2;
    public BarcodeContent(int p0, byte[] p1) {
    }
    public BarcodeContent(int p0, java.lang.String p1) {
    }
    public byte[] getBytes() {
        return null;
    }
    public java.lang.String getString() {
        return null;
    }
    public int getDataType() {
        return 0;
    }
    public int getCodeType() {
        return 0;
    }
}
