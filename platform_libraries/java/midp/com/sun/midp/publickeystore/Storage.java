// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.publickeystore;

public class Storage {
    public static final byte BINARY_TYPE = (byte) 1;
    public static final byte STRING_TYPE = (byte) 2;
    public static final byte LONG_TYPE = (byte) 3;
    public static final byte BOOLEAN_TYPE = (byte) 4;
    public Storage() {
    }
}
