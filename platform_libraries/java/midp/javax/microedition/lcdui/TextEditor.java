// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

class TextEditor extends javax.microedition.lcdui.TextBox implements javax.microedition.lcdui.CommandListener, com.sun.midp.lcdui.InputMethodClient {
    TextEditor(javax.microedition.lcdui.TextField p0) {
        super((java.lang.String) null, (java.lang.String) null, (int) 0, (int) 0);
    }
    private javax.microedition.lcdui.TextField field;
    public void commandAction(javax.microedition.lcdui.Command p0, javax.microedition.lcdui.Displayable p1) {
    }
    public void setInputMode(int p0) {
    }
    public void commitChar(char p0) {
    }
    public void setCursor(int p0) {
    }
}
