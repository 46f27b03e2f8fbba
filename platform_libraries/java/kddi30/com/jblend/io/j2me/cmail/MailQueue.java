// KDDI Phase 3 library stub
package com.jblend.io.j2me.cmail;

class MailQueue {
    private java.util.Vector entries;
    MailQueue() {
    }
    synchronized void put(com.jblend.io.j2me.cmail.MailEntry p0) {
    }
    synchronized com.jblend.io.j2me.cmail.MailEntry take() {
        return null;
    }
}
