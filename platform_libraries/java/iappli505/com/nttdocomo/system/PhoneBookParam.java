package com.nttdocomo.system;

public final class PhoneBookParam extends java.lang.Object implements com.nttdocomo.system.PhoneBookConstants {
    public PhoneBookParam() { }
    public PhoneBookParam(java.lang.String a0, java.lang.String a1, java.lang.String[] a2, java.lang.String[] a3, java.lang.String a4) { }
    public PhoneBookParam(java.lang.String a0, java.lang.String a1, java.lang.String[] a2, java.lang.String[] a3, int a4) { }
    public java.lang.String getName() { return null; }
    public void setName(java.lang.String a0) { }
    public java.lang.String getName(int a0) { return null; }
    public void setName(int a0, java.lang.String a1) { }
    public java.lang.String getKana() { return null; }
    public void setKana(java.lang.String a0) { }
    public void addMailAddress(java.lang.String a0) { }
    public void addPhoneNumber(java.lang.String a0) { }
    public int getGroupId() { return 0; }
    public java.lang.String getGroupName() { return null; }
    public java.lang.String getKana(int a0) { return null; }
    public java.lang.String getMailAddress(int a0) { return null; }
    public java.lang.String[] getMailAddresses() { return null; }
    public java.lang.String getPhoneNumber(int a0) { return null; }
    public java.lang.String[] getPhoneNumbers() { return null; }
    public void setGroupId(int a0) { }
    public void setGroupName(java.lang.String a0) { }
    public void setKana(int a0, java.lang.String a1) { }
    public void setMailAddresses(java.lang.String[] a0) { }
    public void setPhoneNumbers(java.lang.String[] a0) { }
}
