package com.sun.cldc.util.j2me;

public class TimeZoneImpl extends com.sun.cldc.util.TimeZoneImplementation {
    public TimeZoneImpl() { }
    public TimeZoneImpl(int a0, java.lang.String a1) { }
    public int getOffset(int a0, int a1, int a2, int a3, int a4, int a5) { return 0; }
    public int getRawOffset() { return 0; }
    public boolean useDaylightTime() { return false; }
    public java.lang.String getID() { return null; }
    public java.util.TimeZone getInstance(java.lang.String a0) { return null; }
    public java.lang.String[] getIDs() { return null; }
}
