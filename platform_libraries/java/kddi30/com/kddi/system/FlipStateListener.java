// KDDI Phase 3 library stub
package com.kddi.system;

public interface FlipStateListener {
    public abstract void flipStateChanged(int p0);
}
