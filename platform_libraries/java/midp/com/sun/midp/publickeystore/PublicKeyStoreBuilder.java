// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.publickeystore;

public class PublicKeyStoreBuilder extends com.sun.midp.publickeystore.PublicKeyStoreBuilderBase {
    public PublicKeyStoreBuilder() {
    }
    public PublicKeyStoreBuilder(java.io.InputStream p0) throws java.io.IOException {
    }
}
