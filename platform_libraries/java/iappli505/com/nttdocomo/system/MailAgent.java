package com.nttdocomo.system;

public final class MailAgent extends java.lang.Object {
    MailAgent() { }
    public static com.nttdocomo.system.Mail getLastIncoming() { return null; }
    public static boolean send(java.lang.String a0, java.lang.String[] a1, java.lang.String a2) throws com.nttdocomo.system.MailException, com.nttdocomo.system.InterruptedOperationException, com.nttdocomo.system.StoreException { return false; }
    public static int getRemainingBytes(com.nttdocomo.system.MailDraft a0) { return 0; }
    public static boolean send(com.nttdocomo.system.MailDraft a0) { return false; }
    public static boolean send(java.lang.String a0, com.nttdocomo.lang.XString a1, java.lang.String a2) { return false; }
}
