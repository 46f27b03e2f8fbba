// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.lcdui;

public class Text {
    public static final int NORMAL = 0;
    public static final int INVERT = 1;
    public static final int HYPERLINK = 2;
    public static final int TRUNCATE = 4;
    public Text() {
    }
    public static int paint(java.lang.String p0, javax.microedition.lcdui.Font p1, javax.microedition.lcdui.Graphics p2, int p3, int p4, int p5, int p6, int p7, int p8) {
        return 0;
    }
    public static int getHeightForWidth(java.lang.String p0, javax.microedition.lcdui.Font p1, int p2, int p3) {
        return 0;
    }
    public static int getWidestLine(java.lang.String p0, javax.microedition.lcdui.Font p1, int p2, int p3) {
        return 0;
    }
}
