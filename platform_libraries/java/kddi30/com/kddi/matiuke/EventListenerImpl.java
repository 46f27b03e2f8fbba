// KDDI Phase 3 library stub
package com.kddi.matiuke;

abstract class EventListenerImpl implements com.kddi.matiuke.AlarmEventListener, com.kddi.matiuke.CMailEventListener, com.kddi.matiuke.CallEventListener, com.kddi.matiuke.EMailEventListener {
    EventListenerImpl() {
    }
    public abstract void alarmNotified();
    public abstract void cmailReceived();
    public abstract void cmailReceived(com.kddi.matiuke.CMailEvent p0);
    public abstract void called();
    public abstract void called(com.kddi.matiuke.CallEvent p0);
    public abstract void emailSignaled();
    public abstract void emailReceived();
    public abstract void emailReceived(com.kddi.matiuke.EMailEvent p0);
}
