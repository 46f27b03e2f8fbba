// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kssl;

public class CertStore {
    public CertStore() {
    }
    public static com.sun.kssl.X509Certificate[] getTrustedCerts(java.lang.String p0) {
        return null;
    }
}
