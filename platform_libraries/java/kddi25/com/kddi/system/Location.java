// KDDI Phase 2.5 library stub
package com.kddi.system;

public class Location {
    public static final java.lang.String WGS84 = null;
    public static final java.lang.String TOKYO = null;
    public static final java.lang.String ITRF = null;
    public static final java.lang.String DEGREE = null;
    public static final java.lang.String DMS = null;
    public Location(com.kddi.system.Location p0) {
    }
    public static com.kddi.system.Location getLocation() {
        return null;
    }
    public java.lang.String getLat() {
        return null;
    }
    public java.lang.String getLon() {
        return null;
    }
    public java.lang.String getDatum() {
        return null;
    }
    public java.lang.String getUnit() {
        return null;
    }
}
