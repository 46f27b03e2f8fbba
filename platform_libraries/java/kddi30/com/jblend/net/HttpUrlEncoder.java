// KDDI Phase 3 library stub
package com.jblend.net;

public class HttpUrlEncoder {
    public HttpUrlEncoder() {
    }
    public static java.lang.String encode(java.lang.String p0) throws java.lang.IllegalArgumentException {
        return null;
    }
    private static final java.lang.String HEX = "0123456789ABCDEF";
}
