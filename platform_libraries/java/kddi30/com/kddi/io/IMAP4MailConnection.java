// KDDI Phase 3 library stub
package com.kddi.io;

public interface IMAP4MailConnection extends javax.microedition.io.Connection {
    public abstract void addTo(java.lang.String p0) throws java.io.IOException, java.lang.IllegalArgumentException;
    public abstract void addTo(com.kddi.system.PersonalInfo p0) throws java.io.IOException, java.lang.IllegalArgumentException;
    public abstract java.lang.String[] getTo() throws java.io.IOException;
    public abstract void addCc(java.lang.String p0) throws java.io.IOException, java.lang.IllegalArgumentException;
    public abstract void addCc(com.kddi.system.PersonalInfo p0) throws java.io.IOException, java.lang.IllegalArgumentException;
    public abstract java.lang.String[] getCc() throws java.io.IOException;
    public abstract void addBcc(java.lang.String p0) throws java.io.IOException, java.lang.IllegalArgumentException;
    public abstract void addBcc(com.kddi.system.PersonalInfo p0) throws java.io.IOException, java.lang.IllegalArgumentException;
    public abstract java.lang.String[] getBcc() throws java.io.IOException;
    public abstract void setContent(java.lang.String p0) throws java.io.IOException, java.lang.IllegalArgumentException;
    public abstract java.lang.String getContent() throws java.io.IOException;
    public abstract void setSubject(java.lang.String p0) throws java.io.IOException, java.lang.IllegalArgumentException;
    public abstract java.lang.String getSubject() throws java.io.IOException;
    public abstract void send() throws java.io.IOException;
    public abstract long getLength() throws java.io.IOException;
}
