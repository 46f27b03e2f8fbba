// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public class Form extends javax.microedition.lcdui.Screen {
    public Form(java.lang.String p0) {
    }
    public Form(java.lang.String p0, javax.microedition.lcdui.Item[] p1) {
    }
    public int append(javax.microedition.lcdui.Item p0) {
        return 0;
    }
    public int append(java.lang.String p0) {
        return 0;
    }
    public int append(javax.microedition.lcdui.Image p0) {
        return 0;
    }
    public void insert(int p0, javax.microedition.lcdui.Item p1) {
    }
    public void delete(int p0) {
    }
    public void set(int p0, javax.microedition.lcdui.Item p1) {
    }
    public javax.microedition.lcdui.Item get(int p0) {
        return null;
    }
    public void setItemStateListener(javax.microedition.lcdui.ItemStateListener p0) {
    }
    public int size() {
        return 0;
    }

    static class ItemTraversal {
        ItemTraversal() {
        }
        int first;
        int last;
        int focused;
    }
}
