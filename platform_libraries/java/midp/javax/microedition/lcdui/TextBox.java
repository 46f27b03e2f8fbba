// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public class TextBox extends javax.microedition.lcdui.Screen {
    public TextBox(java.lang.String p0, java.lang.String p1, int p2, int p3) {
    }
    public java.lang.String getString() {
        return null;
    }
    public void setString(java.lang.String p0) {
    }
    public int getChars(char[] p0) {
        return 0;
    }
    public void setChars(char[] p0, int p1, int p2) {
    }
    public void insert(java.lang.String p0, int p1) {
    }
    public void insert(char[] p0, int p1, int p2, int p3) {
    }
    public void delete(int p0, int p1) {
    }
    public int getMaxSize() {
        return 0;
    }
    public int setMaxSize(int p0) {
        return 0;
    }
    public int size() {
        return 0;
    }
    public int getCaretPosition() {
        return 0;
    }
    public void setConstraints(int p0) {
    }
    public int getConstraints() {
        return 0;
    }
}
