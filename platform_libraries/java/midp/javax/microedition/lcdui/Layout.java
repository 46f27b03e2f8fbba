// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

class Layout {
    Layout() {
    }
    static int getStringHeight(java.lang.String p0, int p1, javax.microedition.lcdui.Font p2) {
        return 0;
    }
    static int paintString(javax.microedition.lcdui.Graphics p0, java.lang.String p1, int p2, int p3, int p4, javax.microedition.lcdui.Font p5) {
        return 0;
    }
    static int paintImage(javax.microedition.lcdui.Graphics p0, javax.microedition.lcdui.Image p1, int p2, int p3, int p4) {
        return 0;
    }
}
