// KDDI Phase 3 library stub
package com.kddi.matiuke;

public interface CMailEventListener {
    public abstract void cmailReceived();
    public abstract void cmailReceived(com.kddi.matiuke.CMailEvent p0);
}
