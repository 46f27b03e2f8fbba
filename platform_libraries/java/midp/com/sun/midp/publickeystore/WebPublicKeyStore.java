// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.publickeystore;

public class WebPublicKeyStore extends com.sun.midp.publickeystore.PublicKeyStore {
    private static com.sun.midp.publickeystore.WebPublicKeyStore trustedKeyStore;
    public WebPublicKeyStore(java.io.InputStream p0) throws java.io.IOException {
    }
    public static void initKeystoreLocation(com.sun.midp.security.SecurityToken p0, java.lang.String p1) {
    }
    public static com.sun.midp.publickeystore.WebPublicKeyStore getTrustedKeyStore() {
        return null;
    }
}
