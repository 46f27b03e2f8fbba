// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public class ChoiceGroup extends javax.microedition.lcdui.Item implements javax.microedition.lcdui.Choice {
    public ChoiceGroup(java.lang.String p0, int p1) {
        super((java.lang.String) null);
    }
    public ChoiceGroup(java.lang.String p0, int p1, java.lang.String[] p2, javax.microedition.lcdui.Image[] p3) {
        super((java.lang.String) null);
    }
    public int size() {
        return 0;
    }
    public java.lang.String getString(int p0) {
        return null;
    }
    public javax.microedition.lcdui.Image getImage(int p0) {
        return null;
    }
    public int append(java.lang.String p0, javax.microedition.lcdui.Image p1) {
        return 0;
    }
    public void insert(int p0, java.lang.String p1, javax.microedition.lcdui.Image p2) {
    }
    public void delete(int p0) {
    }
    public void set(int p0, java.lang.String p1, javax.microedition.lcdui.Image p2) {
    }
    public boolean isSelected(int p0) {
        return false;
    }
    public int getSelectedIndex() {
        return 0;
    }
    public int getSelectedFlags(boolean[] p0) {
        return 0;
    }
    public void setSelectedIndex(int p0, boolean p1) {
    }
    public void setSelectedFlags(boolean[] p0) {
    }

    static class ChoiceElement {
        ChoiceElement(java.lang.String p0, javax.microedition.lcdui.Image p1) {
        }
        java.lang.String text;
        javax.microedition.lcdui.Image image;
        boolean selected;
    }
}
