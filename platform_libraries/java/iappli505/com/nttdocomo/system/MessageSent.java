package com.nttdocomo.system;

public final class MessageSent extends com.nttdocomo.system.Message {
    MessageSent() { }
    public java.lang.String getSubject() { return null; }
    public java.lang.String[] getRecipients() { return null; }
    public com.nttdocomo.lang.XString getXRecipient(int a0) { return null; }
    public com.nttdocomo.lang.XString[] getXRecipients(int a0) { return null; }
}
