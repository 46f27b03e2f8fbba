// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.publickeystore;

public class InputStorage extends com.sun.midp.publickeystore.Storage {
    private java.io.DataInputStream in;
    public InputStorage(java.io.InputStream p0) throws java.io.IOException {
    }
    public com.sun.midp.publickeystore.InputStorage.Field readValue(byte[] p0) throws java.io.IOException {
        return null;
    }

    public static class Field {
        public byte tag;
        public java.lang.Object value;
        public Field() {
        }
    }
}
