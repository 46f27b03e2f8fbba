package com.nttdocomo.util;

public class ScheduleDate extends java.lang.Object {
    public static final int ONETIME = 1;
    public static final int DAILY = 2;
    public static final int WEEKLY = 4;
    public static final int MONTHLY = 8;
    public static final int YEARLY = 16;
    public ScheduleDate(int a0) { }
    public int getType() { return 0; }
    public int get(int a0) { return 0; }
    public void set(int a0, int a1) { }
}
