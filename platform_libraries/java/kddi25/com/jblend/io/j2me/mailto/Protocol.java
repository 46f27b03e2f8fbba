// KDDI Phase 2.5 library stub
package com.jblend.io.j2me.mailto;

public class Protocol implements com.sun.cldc.io.ConnectionBaseInterface, com.kddi.io.IMAP4MailConnection {
    private java.util.Vector to;
    private java.util.Vector cc;
    private java.util.Vector bcc;
    private java.lang.String subject;
    private java.lang.String content;
    public Protocol() {
    }
    public javax.microedition.io.Connection openPrim(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
        return null;
    }
    public void close() throws java.io.IOException {
    }
    public void addTo(java.lang.String p0) throws java.io.IOException, java.lang.IllegalArgumentException {
    }
    public void addTo(com.kddi.system.PersonalInfo p0) throws java.io.IOException, java.lang.IllegalArgumentException {
    }
    public java.lang.String[] getTo() throws java.io.IOException {
        return null;
    }
    public void addCc(java.lang.String p0) throws java.io.IOException, java.lang.IllegalArgumentException {
    }
    public void addCc(com.kddi.system.PersonalInfo p0) throws java.io.IOException, java.lang.IllegalArgumentException {
    }
    public java.lang.String[] getCc() throws java.io.IOException {
        return null;
    }
    public void addBcc(java.lang.String p0) throws java.io.IOException, java.lang.IllegalArgumentException {
    }
    public void addBcc(com.kddi.system.PersonalInfo p0) throws java.io.IOException, java.lang.IllegalArgumentException {
    }
    public java.lang.String[] getBcc() throws java.io.IOException {
        return null;
    }
    public void setContent(java.lang.String p0) throws java.io.IOException, java.lang.IllegalArgumentException {
    }
    public java.lang.String getContent() throws java.io.IOException {
        return null;
    }
    public void setSubject(java.lang.String p0) throws java.io.IOException, java.lang.IllegalArgumentException {
    }
    public java.lang.String getSubject() throws java.io.IOException {
        return null;
    }
    public void send() throws java.io.IOException {
    }
    public long getLength() throws java.io.IOException {
        return 0L;
    }
}
