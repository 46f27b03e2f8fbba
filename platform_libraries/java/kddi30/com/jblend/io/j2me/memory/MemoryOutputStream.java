// KDDI Phase 3 library stub
package com.jblend.io.j2me.memory;

class MemoryOutputStream extends java.io.ByteArrayOutputStream {
    MemoryOutputStream() {
    }
}
