// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public class Gauge extends javax.microedition.lcdui.Item {
    public Gauge(java.lang.String p0, boolean p1, int p2, int p3) {
        super((java.lang.String) null);
    }
    public void setLabel(java.lang.String p0) {
    }
    public void setValue(int p0) {
    }
    public int getValue() {
        return 0;
    }
    public void setMaxValue(int p0) {
    }
    public int getMaxValue() {
        return 0;
    }
    public boolean isInteractive() {
        return false;
    }

    static class GaugePainter {
        GaugePainter() {
        }
        static void paintBar(javax.microedition.lcdui.Graphics p0, int p1, int p2, int p3, int p4) {
        }
    }
}
