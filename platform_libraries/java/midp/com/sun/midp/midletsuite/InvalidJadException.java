// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.midletsuite;

public class InvalidJadException extends java.lang.Exception {
    public static final int JAD_SERVER_NOT_FOUND = 1;
    public static final int JAD_NOT_FOUND = 2;
    public static final int INVALID_JAD_URL = 3;
    public static final int MISSING_JAR_URL = 4;
    public static final int CORRUPT_JAR = 5;
    private int reason;
    private java.lang.String extraData;
    public InvalidJadException(int p0) {
    }
    public InvalidJadException(int p0, java.lang.String p1) {
    }
    public int getReason() {
        return 0;
    }
    public java.lang.String getExtraData() {
        return null;
    }
}
