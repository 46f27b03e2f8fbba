// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.ksecurity;

public class CryptoException extends java.lang.RuntimeException {
    public static final short ILLEGAL_VALUE = (short) 1;
    public static final short UNINITIALIZED_KEY = (short) 2;
    public static final short NO_SUCH_ALGORITHM = (short) 3;
    public static final short INVALID_INIT = (short) 4;
    public static final short ILLEGAL_USE = (short) 5;
    private short reason;
    public CryptoException(short p0) {
    }
    public short getReason() {
        return 0;
    }
    public void setReason(short p0) {
    }
}
