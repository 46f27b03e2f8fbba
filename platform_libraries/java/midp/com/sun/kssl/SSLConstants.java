// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kssl;

public class SSLConstants {
    public static final byte SSL_RSA_WITH_RC4_128_MD5 = (byte) 4;
    public static final byte SSL_RSA_EXPORT_WITH_RC4_40_MD5 = (byte) 3;
    public SSLConstants() {
    }
}
