// KDDI Phase 3 library stub
package com.jblend.io.j2me.memory;

class MemoryStore {
    private static java.util.Hashtable entries;
    MemoryStore() {
    }
    static synchronized byte[] get(java.lang.String p0) {
        return null;
    }
    static synchronized void put(java.lang.String p0, byte[] p1) {
    }
}
