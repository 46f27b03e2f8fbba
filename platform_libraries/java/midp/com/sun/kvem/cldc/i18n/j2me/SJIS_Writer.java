// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.cldc.i18n.j2me;

public class SJIS_Writer extends com.sun.cldc.i18n.StreamWriter {
    public SJIS_Writer() {
    }
    public void write(int p0) throws java.io.IOException {
    }
    public void write(char[] p0, int p1, int p2) throws java.io.IOException {
    }
    public int sizeOf(char[] p0, int p1, int p2) {
        return 0;
    }
}
