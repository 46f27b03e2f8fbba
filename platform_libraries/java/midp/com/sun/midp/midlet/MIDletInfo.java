// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.midlet;

public class MIDletInfo {
    public java.lang.String name;
    public java.lang.String icon;
    public java.lang.String classname;
    public MIDletInfo(java.lang.String p0) {
    }
    public MIDletInfo(java.lang.String p0, java.lang.String p1, java.lang.String p2) {
    }
}
