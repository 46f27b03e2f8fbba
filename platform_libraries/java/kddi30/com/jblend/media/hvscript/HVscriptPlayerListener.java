// KDDI Phase 3 library stub
package com.jblend.media.hvscript;

public interface HVscriptPlayerListener {
    public abstract void eventOccurred(com.jblend.media.hvscript.HVscriptPlayer p0, int p1);
}
