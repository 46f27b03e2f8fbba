package com.nttdocomo.system;

public final class Mail extends java.lang.Object implements com.nttdocomo.system.MailConstants {
    Mail() { }
    public com.nttdocomo.lang.XString getDateString(java.lang.String a0) { return null; }
    public com.nttdocomo.lang.XString getSubject() { return null; }
    public com.nttdocomo.lang.XString getFrom(int a0) { return null; }
    public int[][] getPhoneBookID() { return null; }
    public com.nttdocomo.lang.XString[] getRecipients(int a0) { return null; }
}
