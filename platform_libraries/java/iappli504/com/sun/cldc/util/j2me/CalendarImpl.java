package com.sun.cldc.util.j2me;

public class CalendarImpl extends java.util.Calendar {
    public CalendarImpl() { }
    protected void computeFields() { }
    protected void computeTime() { }
}
