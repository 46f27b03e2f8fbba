// KDDI Phase 3 library stub
package com.kddi.matiuke;

public class CallEvent {
    private java.lang.String telNo;
    CallEvent(java.lang.String p0) {
    }
    public java.lang.String getTelNo() {
        return null;
    }
}
