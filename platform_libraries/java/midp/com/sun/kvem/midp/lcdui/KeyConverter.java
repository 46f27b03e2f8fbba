// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.midp.lcdui;

public class KeyConverter {
    public KeyConverter() {
    }
    public static int getKeyCode(int p0) {
        return 0;
    }
    public static int getGameAction(int p0) {
        return 0;
    }
    public static java.lang.String getKeyName(int p0) {
        return null;
    }
    public static int getSystemKey(int p0) {
        return 0;
    }
}
