package com.nttdocomo.system;

public final class PhoneBookGroup extends java.lang.Object {
    PhoneBookGroup() { }
    public static com.nttdocomo.system.PhoneBookGroup selectEntry() throws com.nttdocomo.system.InterruptedOperationException { return null; }
    public static com.nttdocomo.system.PhoneBookGroup getEntry(int a0) throws com.nttdocomo.system.StoreException { return null; }
    public static int addEntry(java.lang.String a0) throws com.nttdocomo.system.InterruptedOperationException { return 0; }
    public int getId() { return 0; }
    public com.nttdocomo.lang.XString getName() { return null; }
}
