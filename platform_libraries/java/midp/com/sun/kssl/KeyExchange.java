// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kssl;

public class KeyExchange {
    public KeyExchange() {
    }
}
