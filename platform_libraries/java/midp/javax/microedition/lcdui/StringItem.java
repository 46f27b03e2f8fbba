// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public class StringItem extends javax.microedition.lcdui.Item {
    public StringItem(java.lang.String p0, java.lang.String p1) {
        super((java.lang.String) null);
    }
    public java.lang.String getText() {
        return null;
    }
    public void setText(java.lang.String p0) {
    }
}
