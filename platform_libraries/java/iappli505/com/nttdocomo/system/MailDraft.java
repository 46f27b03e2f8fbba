package com.nttdocomo.system;

public class MailDraft extends java.lang.Object implements com.nttdocomo.system.MailConstants {
    public MailDraft() { }
    public MailDraft(java.lang.String a0, java.lang.String[] a1, java.lang.String a2) { }
    public MailDraft(java.lang.String a0, com.nttdocomo.lang.XString a1, java.lang.String a2) { }
    public java.lang.String getSubject() { return null; }
    public void setSubject(java.lang.String a0) { }
    public java.lang.String[] getRecipients() { return null; }
    public void setRecipients(java.lang.String[] a0) { }
    public void addRecipient(java.lang.String a0) { }
    public com.nttdocomo.lang.XString getXRecipient() { return null; }
    public void setRecipient(com.nttdocomo.lang.XString a0) { }
    public java.lang.String getBody() { return null; }
    public void setBody(java.lang.String a0) { }
}
