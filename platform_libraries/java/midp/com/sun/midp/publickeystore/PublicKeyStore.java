// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.publickeystore;

public class PublicKeyStore {
    private java.util.Vector keyList;
    public PublicKeyStore(java.io.InputStream p0) throws java.io.IOException {
    }
    protected PublicKeyStore() {
    }
    protected void initPublicKeyStore(java.io.InputStream p0) throws java.io.IOException {
    }
    public synchronized com.sun.midp.publickeystore.PublicKeyInfo findKey(java.lang.String p0) {
        return null;
    }
    public synchronized com.sun.midp.publickeystore.PublicKeyInfo getKey(int p0) {
        return null;
    }
    public synchronized int numberOfKeys() {
        return 0;
    }
}
