// KDDI Phase 3 library stub
package com.jblend.io.j2me.cmail;

class MailEntry {
    java.lang.String telNo;
    java.lang.String nickName;
    java.lang.String message;
    MailEntry(java.lang.String p0, java.lang.String p1, java.lang.String p2) {
    }
}
