// KDDI Phase 3 library stub
package com.jblend.graphics.util;

public final class Calc {
    Calc() {
    }
    public static final int sqrt(int p0) {
        return 0;
    }
    public static final int sin(int p0) {
        return 0;
    }
    public static final int cos(int p0) {
        return 0;
    }
}
