// KDDI Phase 3 library stub
package com.kddi.matiuke;

public class CMailEvent {
    private java.lang.String telNo;
    private java.lang.String message;
    CMailEvent(java.lang.String p0, java.lang.String p1) {
    }
    public java.lang.String getTelNo() {
        return null;
    }
    public java.lang.String getMessage() {
        return null;
    }
}
