package com.sun.cldc.util;

public abstract class TimeZoneImplementation extends java.util.TimeZone {
    public TimeZoneImplementation() { }
    public abstract java.util.TimeZone getInstance(java.lang.String a0);
    public abstract java.lang.String[] getIDs();
}
