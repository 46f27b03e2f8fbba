// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.cldc.util.j2me;

public class CalendarImpl extends java.util.Calendar {
    public CalendarImpl() {
    }
    protected void computeFields() {
    }
    protected void computeTime() {
    }
}
