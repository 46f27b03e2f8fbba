package com.nttdocomo.ui;

public class HTMLLayout extends java.lang.Object implements com.nttdocomo.ui.LayoutManager {
    public static final java.lang.String P = "P";
    public static final java.lang.String LEFT = "LEFT";
    public static final java.lang.String CENTER = "CENTER";
    public static final java.lang.String RIGHT = "RIGHT";
    public HTMLLayout() { }
    public void br() { }
    public void begin(java.lang.String a0) { }
    public void end() { }
}
