package com.nttdocomo.system;

public final class PhoneBook extends java.lang.Object implements com.nttdocomo.system.MailConstants, com.nttdocomo.system.PhoneBookConstants {
    PhoneBook() { }
    public static int[] addEntry(com.nttdocomo.system.PhoneBookParam a0) { return null; }
    public static int[] addEntry(java.lang.String a0, java.lang.String a1, java.lang.String[] a2, java.lang.String[] a3, int a4) { return null; }
    public static int[] addEntry(java.lang.String a0, java.lang.String a1, java.lang.String[] a2, java.lang.String[] a3, java.lang.String a4) { return null; }
    public static com.nttdocomo.system.PhoneBook getEntry(int a0) { return null; }
    public int getGroupId() { return 0; }
    public com.nttdocomo.lang.XString getGroupName() { return null; }
    public int getId() { return 0; }
    public com.nttdocomo.lang.XString getKana() { return null; }
    public com.nttdocomo.lang.XString getKana(int a0) { return null; }
    public com.nttdocomo.lang.XString getMailAddress(int a0, int a1) { return null; }
    public com.nttdocomo.lang.XString[] getMailAddresses(int a0) { return null; }
    public com.nttdocomo.lang.XString getName() { return null; }
    public com.nttdocomo.lang.XString getName(int a0) { return null; }
}
