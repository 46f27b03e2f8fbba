// KDDI Phase 3 library stub
package com.jblend.io.j2me.datafolder;

class DataFolderInputStream extends java.io.InputStream {
    private com.jblend.io.j2me.datafolder.Protocol parent;
    DataFolderInputStream(com.jblend.io.j2me.datafolder.Protocol p0) {
    }
    public int read() throws java.io.IOException {
        return 0;
    }
    public int read(byte[] p0, int p1, int p2) throws java.io.IOException {
        return 0;
    }
    public void close() throws java.io.IOException {
    }
}
