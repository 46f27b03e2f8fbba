// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.cldc.i18n.j2me;

public class SJIS_Reader extends com.sun.cldc.i18n.StreamReader {
    public SJIS_Reader() {
    }
    public int read() throws java.io.IOException {
        return 0;
    }
    public int read(char[] p0, int p1, int p2) throws java.io.IOException {
        return 0;
    }
    public int sizeOf(byte[] p0, int p1, int p2) {
        return 0;
    }
}
