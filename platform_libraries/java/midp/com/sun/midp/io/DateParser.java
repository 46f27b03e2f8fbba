// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io;

public class DateParser {
    DateParser(java.lang.String p0) {
    }
    public static long parse(java.lang.String p0) {
        return 0L;
    }
}
