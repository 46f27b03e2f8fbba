// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.perfmon;

public class PerfMon {
    private PerfMon() {
    }
    public static native int getMarkers();
    public static native void resetMarkers();
}
