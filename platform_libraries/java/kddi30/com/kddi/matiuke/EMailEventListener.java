// KDDI Phase 3 library stub
package com.kddi.matiuke;

public interface EMailEventListener {
    public abstract void emailSignaled();
    public abstract void emailReceived();
    public abstract void emailReceived(com.kddi.matiuke.EMailEvent p0);
}
