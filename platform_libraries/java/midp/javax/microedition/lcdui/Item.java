// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public abstract class Item {
    public void setLabel(java.lang.String p0) {
    }
    public java.lang.String getLabel() {
        return null;
    }
    Item(java.lang.String p0) {
    }
    javax.microedition.lcdui.Screen owner;
    java.lang.String label;
    void setOwner(javax.microedition.lcdui.Screen p0) {
    }
    javax.microedition.lcdui.Screen getOwner() {
        return null;
    }
    int getHeight() {
        return 0;
    }
    void paint(javax.microedition.lcdui.Graphics p0) {
    }
    boolean takesFocus() {
        return false;
    }
    void keyPressed(int p0) {
    }
    void showNotify() {
    }
    void hideNotify() {
    }
    void invalidate() {
    }
}
