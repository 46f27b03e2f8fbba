package com.nttdocomo.system;

public final class MessageAgent extends java.lang.Object implements com.nttdocomo.system.MailConstants {
    MessageAgent() { }
    public static int size(int a0, boolean a1) { return 0; }
    public static int[] getIds(int a0, boolean a1) { return null; }
    public static com.nttdocomo.system.Message getMessage(int a0, int a1) { return null; }
    public static boolean send(java.lang.String a0, java.lang.String[] a1, java.lang.String a2, byte[] a3) throws com.nttdocomo.system.MailException, com.nttdocomo.system.InterruptedOperationException, com.nttdocomo.system.StoreException { return false; }
    public static void delete(int a0, int a1) { }
    public static int getRemainingBytes(com.nttdocomo.system.MessageDraft a0) { return 0; }
    public static boolean isSeen(int a0) { return false; }
    public static boolean send(com.nttdocomo.system.MessageDraft a0) { return false; }
    public static boolean send(com.nttdocomo.system.MessageSent a0) { return false; }
    public static boolean send(java.lang.String a0, com.nttdocomo.lang.XString a1, java.lang.String a2, byte[] a3) { return false; }
    public static void setSeen(int a0, boolean a1) { }
}
