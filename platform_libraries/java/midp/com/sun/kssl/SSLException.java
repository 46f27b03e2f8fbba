// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kssl;

public class SSLException extends java.io.IOException {
    public SSLException(java.lang.String p0) {
    }
}
