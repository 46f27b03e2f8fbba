// KDDI Phase 3 library stub
package com.jblend.media.hvscript;

abstract class HVscriptPlayerListenerImpl implements com.jblend.media.hvscript.HVscriptPlayerListener {
    HVscriptPlayerListenerImpl() {
    }
    public abstract void eventOccurred(com.jblend.media.hvscript.HVscriptPlayer p0, int p1);
}
