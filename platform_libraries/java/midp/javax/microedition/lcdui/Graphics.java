// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public class Graphics {
    public static final int HCENTER = 1;
    public static final int VCENTER = 2;
    public static final int LEFT = 4;
    public static final int RIGHT = 8;
    public static final int TOP = 16;
    public static final int BOTTOM = 32;
    public static final int BASELINE = 64;
    public static final int SOLID = 0;
    public static final int DOTTED = 1;
    public void translate(int p0, int p1) {
    }
    public int getTranslateX() {
        return 0;
    }
    public int getTranslateY() {
        return 0;
    }
    public int getColor() {
        return 0;
    }
    public int getRedComponent() {
        return 0;
    }
    public int getGreenComponent() {
        return 0;
    }
    public int getBlueComponent() {
        return 0;
    }
    public int getGrayScale() {
        return 0;
    }
    public void setColor(int p0, int p1, int p2) {
    }
    public void setColor(int p0) {
    }
    public void setGrayScale(int p0) {
    }
    public javax.microedition.lcdui.Font getFont() {
        return null;
    }
    public void setStrokeStyle(int p0) {
    }
    public int getStrokeStyle() {
        return 0;
    }
    public void setFont(javax.microedition.lcdui.Font p0) {
    }
    public int getClipX() {
        return 0;
    }
    public int getClipY() {
        return 0;
    }
    public int getClipWidth() {
        return 0;
    }
    public int getClipHeight() {
        return 0;
    }
    public void clipRect(int p0, int p1, int p2, int p3) {
    }
    public void setClip(int p0, int p1, int p2, int p3) {
    }
    public void drawRoundRect(int p0, int p1, int p2, int p3, int p4, int p5) {
    }
    public void fillRoundRect(int p0, int p1, int p2, int p3, int p4, int p5) {
    }
    public void fillArc(int p0, int p1, int p2, int p3, int p4, int p5) {
    }
    public void drawArc(int p0, int p1, int p2, int p3, int p4, int p5) {
    }
    public void drawSubstring(java.lang.String p0, int p1, int p2, int p3, int p4, int p5) {
    }
    public void drawChar(char p0, int p1, int p2, int p3) {
    }
    public void drawChars(char[] p0, int p1, int p2, int p3, int p4, int p5) {
    }
    Graphics(int p0, int p1) {
    }
    private int transX;
    private int transY;
    private int clipX1;
    private int clipY1;
    private int clipX2;
    private int clipY2;
    private int rgbColor;
    private int pixel;
    private int style;
    private javax.microedition.lcdui.Font currentFont;
    private java.lang.Object destination;
    void reset(int p0, int p1, int p2, int p3) {
    }
    void reset() {
    }
    private native int getPixel(int p0, int p1, boolean p2);
    public native void drawLine(int p0, int p1, int p2, int p3);
    public native void fillRect(int p0, int p1, int p2, int p3);
    public native void drawRect(int p0, int p1, int p2, int p3);
    public native void drawString(java.lang.String p0, int p1, int p2, int p3);
    public native void drawImage(javax.microedition.lcdui.Image p0, int p1, int p2, int p3);
}
