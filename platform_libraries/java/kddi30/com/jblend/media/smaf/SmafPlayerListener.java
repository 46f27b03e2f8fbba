// KDDI Phase 3 library stub
package com.jblend.media.smaf;

public interface SmafPlayerListener {
    public abstract void eventOccurred(com.jblend.media.smaf.SmafPlayer p0, int p1);
}
