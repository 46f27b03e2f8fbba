// KDDI Phase 3 library stub
package com.kddi.matiuke;

public final class EventManager {
    EventManager() {
    }
    public static com.kddi.matiuke.EventManager getEventManager() throws com.kddi.system.DeviceNotSupportedException {
        return null;
    }
    public void setAlarmEventListener(com.kddi.matiuke.AlarmEventListener p0) {
    }
    public void setCallEventListener(com.kddi.matiuke.CallEventListener p0) {
    }
    public void setCMailEventListener(com.kddi.matiuke.CMailEventListener p0) {
    }
    public void setEMailEventListener(com.kddi.matiuke.EMailEventListener p0) {
    }
}
