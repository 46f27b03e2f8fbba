// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public class TextField extends javax.microedition.lcdui.Item {
    public static final int ANY = 0;
    public static final int EMAILADDR = 1;
    public static final int NUMERIC = 2;
    public static final int PHONENUMBER = 3;
    public static final int URL = 4;
    public static final int PASSWORD = 65536;
    public static final int CONSTRAINT_MASK = 65535;
    public TextField(java.lang.String p0, java.lang.String p1, int p2, int p3) {
        super((java.lang.String) null);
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
