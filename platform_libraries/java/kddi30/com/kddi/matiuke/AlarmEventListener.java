// KDDI Phase 3 library stub
package com.kddi.matiuke;

public interface AlarmEventListener {
    public abstract void alarmNotified();
}
