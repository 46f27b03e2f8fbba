// KDDI Phase 3 library stub
package com.jblend.media.smaf;

abstract class SmafListenerImpl implements com.jblend.media.smaf.SmafDataTag, com.jblend.media.smaf.SmafPlayerListener {
    SmafListenerImpl() {
    }
    public abstract void eventOccurred(com.jblend.media.smaf.SmafPlayer p0, int p1);
}
