// KDDI Phase 3 library stub
package com.kddi.matiuke;

public interface CallEventListener {
    public abstract void called();
    public abstract void called(com.kddi.matiuke.CallEvent p0);
}
