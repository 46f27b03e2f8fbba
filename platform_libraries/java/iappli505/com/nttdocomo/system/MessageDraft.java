package com.nttdocomo.system;

public final class MessageDraft extends java.lang.Object implements com.nttdocomo.system.MailConstants {
    public MessageDraft() { }
    public MessageDraft(java.lang.String a0, java.lang.String[] a1, java.lang.String a2, byte[] a3) { }
    public MessageDraft(java.lang.String a0, com.nttdocomo.lang.XString a1, java.lang.String a2, byte[] a3) { }
    public MessageDraft(com.nttdocomo.system.Message a0, boolean a1) { }
    public java.lang.String getSubject() { return null; }
    public void setSubject(java.lang.String a0) { }
    public java.lang.String[] getRecipients() { return null; }
    public void setRecipients(java.lang.String[] a0) { }
    public void addRecipient(java.lang.String a0) { }
    public com.nttdocomo.lang.XString getXRecipient() { return null; }
    public void setRecipient(com.nttdocomo.lang.XString a0) { }
    public com.nttdocomo.lang.XString[] getXRecipients() { return null; }
    public java.lang.String getBody() { return null; }
    public byte[] getData() { return null; }
    public void removeXRecipient(com.nttdocomo.lang.XString a0) { }
    public void setBody(java.lang.String a0) { }
    public void setData(byte[] a0) { }
}
