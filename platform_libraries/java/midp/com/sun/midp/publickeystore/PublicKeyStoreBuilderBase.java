// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.publickeystore;

public class PublicKeyStoreBuilderBase extends com.sun.midp.publickeystore.PublicKeyStore {
    public PublicKeyStoreBuilderBase() {
    }
    public PublicKeyStoreBuilderBase(java.io.InputStream p0) throws java.io.IOException {
    }
    public synchronized void serialize(java.io.OutputStream p0) throws java.io.IOException {
    }
    public synchronized void addKey(com.sun.midp.publickeystore.PublicKeyInfo p0) {
    }
    public synchronized void updateKey(int p0, com.sun.midp.publickeystore.PublicKeyInfo p1) {
    }
    public synchronized void deleteKey(int p0) {
    }
}
