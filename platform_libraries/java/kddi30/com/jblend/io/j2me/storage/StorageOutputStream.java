// KDDI Phase 3 library stub
package com.jblend.io.j2me.storage;

class StorageOutputStream extends java.io.OutputStream {
    StorageOutputStream(com.jblend.io.j2me.storage.Protocol p0) {
    }
    public void write(int p0) throws java.io.IOException {
    }
    public void close() throws java.io.IOException {
    }
}
