// KDDI Phase 3 library stub
package com.jblend.io.j2me.tar;

class TarEntry {
    java.lang.String name;
    int offset;
    int size;
    TarEntry(java.lang.String p0, int p1, int p2) {
    }
}
