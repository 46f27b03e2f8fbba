// KDDI Phase 3 library stub
package com.kddi.io;

public class FrequentConnectionException extends java.io.IOException {
    public FrequentConnectionException(long p0) {
    }
    public long getWaitTime() {
        return 0L;
    }
}
