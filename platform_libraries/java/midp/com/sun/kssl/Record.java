// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kssl;

class Record {
    static final byte CCS = (byte) 20;
    static final byte ALRT = (byte) 21;
    static final byte HNDSHK = (byte) 22;
    static final byte APP = (byte) 23;
    static final byte WARNING = (byte) 1;
    static final byte FATAL = (byte) 2;
    byte[] inputData;
    int plainTextLength;
    Record(java.io.InputStream p0, java.io.OutputStream p1) {
    }
    void rdRec(boolean p0) throws java.io.IOException {
    }
    void wrRec(byte p0, byte[] p1, int p2, int p3) throws java.io.IOException {
    }
    void alert(byte p0, byte p1) {
    }
    void shutdownConnection() {
    }
}
