// KDDI Phase 3 library stub
package com.jblend.io.j2me.memory;

class MemoryInputStream extends java.io.ByteArrayInputStream {
    MemoryInputStream(byte[] p0) {
        super((byte[]) null);
    }
}
