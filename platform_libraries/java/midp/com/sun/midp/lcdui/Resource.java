// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.lcdui;

public class Resource {
    public Resource() {
    }
    public static java.lang.String getString(java.lang.String p0) {
        return null;
    }
    public static java.lang.String getDateString(java.util.Calendar p0) {
        return null;
    }
    public static java.lang.String getTimeString(java.util.Calendar p0) {
        return null;
    }
}
