// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io;

public class Properties {
    private java.util.Vector keys;
    private java.util.Vector vals;
    public Properties() {
    }
    public synchronized void addProperty(java.lang.String p0, java.lang.String p1) {
    }
    public synchronized java.lang.String setProperty(java.lang.String p0, java.lang.String p1) {
        return null;
    }
    public java.lang.String getProperty(java.lang.String p0) {
        return null;
    }
    public java.lang.String getProperty(java.lang.String p0, java.lang.String p1) {
        return null;
    }
    public synchronized java.lang.String removeProperty(java.lang.String p0) {
        return null;
    }
    public int size() {
        return 0;
    }
    public java.lang.String getKeyAt(int p0) {
        return null;
    }
    public java.lang.String getValueAt(int p0) {
        return null;
    }
}
