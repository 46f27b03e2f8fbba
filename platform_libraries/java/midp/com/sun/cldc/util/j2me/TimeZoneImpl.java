// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.cldc.util.j2me;

public class TimeZoneImpl extends com.sun.cldc.util.TimeZoneImplementation {
    public TimeZoneImpl() {
    }
    public TimeZoneImpl(int p0, java.lang.String p1) {
    }
    public int getOffset(int p0, int p1, int p2, int p3, int p4, int p5) {
        return 0;
    }
    public int getRawOffset() {
        return 0;
    }
    public boolean useDaylightTime() {
        return false;
    }
    public java.lang.String getID() {
        return null;
    }
    public java.util.TimeZone getInstance(java.lang.String p0) {
        return null;
    }
    public java.lang.String[] getIDs() {
        return null;
    }
}
