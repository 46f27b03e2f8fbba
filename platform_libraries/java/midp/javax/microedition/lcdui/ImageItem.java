// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public class ImageItem extends javax.microedition.lcdui.Item {
    public static final int LAYOUT_DEFAULT = 0;
    public static final int LAYOUT_LEFT = 1;
    public static final int LAYOUT_RIGHT = 2;
    public static final int LAYOUT_CENTER = 3;
    public static final int LAYOUT_NEWLINE_BEFORE = 256;
    public static final int LAYOUT_NEWLINE_AFTER = 512;
    public ImageItem(java.lang.String p0, javax.microedition.lcdui.Image p1, int p2, java.lang.String p3) {
        super((java.lang.String) null);
    }
    public javax.microedition.lcdui.Image getImage() {
        return null;
    }
    public void setImage(javax.microedition.lcdui.Image p0) {
    }
    public java.lang.String getAltText() {
        return null;
    }
    public void setAltText(java.lang.String p0) {
    }
    public int getLayout() {
        return 0;
    }
    public void setLayout(int p0) {
    }
}
