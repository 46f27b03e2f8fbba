// KDDI Phase 3 library stub
package com.jblend.io.j2me.storage;

class StorageInputStream extends java.io.InputStream {
    StorageInputStream(com.jblend.io.j2me.storage.Protocol p0) {
    }
    public int read() throws java.io.IOException {
        return 0;
    }
    public void close() throws java.io.IOException {
    }
}
