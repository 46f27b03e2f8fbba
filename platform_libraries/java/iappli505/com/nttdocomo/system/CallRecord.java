package com.nttdocomo.system;

public final class CallRecord extends java.lang.Object {
    public static final int CALL_IN = 0;
    public static final int CALL_OUT = 1;
    CallRecord() { }
    public static com.nttdocomo.system.CallRecord getLastRecord(int a0) { return null; }
    public int[][] getPhoneBookID() { return null; }
    public com.nttdocomo.lang.XString getPhoneNumber() { return null; }
    public com.nttdocomo.lang.XString getDateString(java.lang.String a0) { return null; }
    public java.lang.Boolean isSucceeded() { return null; }
}
