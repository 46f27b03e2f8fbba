// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

class DateEditor extends javax.microedition.lcdui.Screen implements javax.microedition.lcdui.CommandListener {
    DateEditor(javax.microedition.lcdui.DateField p0) {
    }
    private javax.microedition.lcdui.DateField field;
    private java.util.Calendar editDate;
    public void commandAction(javax.microedition.lcdui.Command p0, javax.microedition.lcdui.Displayable p1) {
    }
}
