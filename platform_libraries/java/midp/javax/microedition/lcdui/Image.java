// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public class Image {
    public static javax.microedition.lcdui.Image createImage(int p0, int p1) {
        return null;
    }
    public static javax.microedition.lcdui.Image createImage(javax.microedition.lcdui.Image p0) {
        return null;
    }
    public static javax.microedition.lcdui.Image createImage(java.lang.String p0) throws java.io.IOException {
        return null;
    }
    public static javax.microedition.lcdui.Image createImage(byte[] p0, int p1, int p2) {
        return null;
    }
    public javax.microedition.lcdui.Graphics getGraphics() {
        return null;
    }
    public int getWidth() {
        return 0;
    }
    public int getHeight() {
        return 0;
    }
    public boolean isMutable() {
        return false;
    }
    Image() {
    }
    int width;
    int height;
    javax.microedition.lcdui.Graphics getGraphics0() {
        return null;
    }
}
