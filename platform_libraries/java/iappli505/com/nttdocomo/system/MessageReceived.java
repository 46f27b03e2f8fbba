package com.nttdocomo.system;

public final class MessageReceived extends com.nttdocomo.system.Message {
    MessageReceived() { }
    public java.lang.String getSubject() { return null; }
    public com.nttdocomo.lang.XString getFrom(int a0) { return null; }
    public int[][] getPhoneBookID() { return null; }
    public com.nttdocomo.lang.XString[] getRecipients(int a0) { return null; }
    public boolean isSeen() { return false; }
}
