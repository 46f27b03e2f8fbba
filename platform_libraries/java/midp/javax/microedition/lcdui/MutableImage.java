// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

class MutableImage extends javax.microedition.lcdui.Image {
    MutableImage(int p0, int p1) {
    }
    private native void createMutableImage(int p0, int p1);
    public boolean isMutable() {
        return false;
    }
    public javax.microedition.lcdui.Graphics getGraphics() {
        return null;
    }
}
