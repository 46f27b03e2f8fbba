// KDDI Phase 3 library stub
package com.kddi.matiuke;

public class EMailEvent {
    private java.lang.String address;
    private java.lang.String subject;
    EMailEvent(java.lang.String p0, java.lang.String p1) {
    }
    public java.lang.String getAddress() {
        return null;
    }
    public java.lang.String getSubject() {
        return null;
    }
}
