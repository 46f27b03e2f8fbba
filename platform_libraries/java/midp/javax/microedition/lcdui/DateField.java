// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public class DateField extends javax.microedition.lcdui.Item {
    public static final int DATE = 1;
    public static final int TIME = 2;
    public static final int DATE_TIME = 3;
    public DateField(java.lang.String p0, int p1) {
        super((java.lang.String) null);
    }
    public DateField(java.lang.String p0, int p1, java.util.TimeZone p2) {
        super((java.lang.String) null);
    }
    public java.util.Date getDate() {
        return null;
    }
    public void setDate(java.util.Date p0) {
    }
    public int getInputMode() {
        return 0;
    }
    public void setInputMode(int p0) {
    }
}
