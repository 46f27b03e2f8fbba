package com.nttdocomo.system;

public final class Schedule extends java.lang.Object {
    Schedule() { }
    public static int getSupportedTypes() { return 0; }
    public static boolean addEntry(java.lang.String a0, com.nttdocomo.util.ScheduleDate a1, boolean a2) throws com.nttdocomo.system.InterruptedOperationException { return false; }
}
