package com.nttdocomo.system;

public abstract class Message extends java.lang.Object implements com.nttdocomo.system.MailConstants {
    Message() { }
    public int getType() { return 0; }
    public int getId() { return 0; }
    public java.lang.String getDateString(java.lang.String a0) { return null; }
    public java.lang.String getSubject() { return null; }
    public java.lang.String getBody() { return null; }
    public byte[] getData() { return null; }
}
