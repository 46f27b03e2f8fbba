// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public final class Font {
    public static final int STYLE_PLAIN = 0;
    public static final int STYLE_BOLD = 1;
    public static final int STYLE_ITALIC = 2;
    public static final int STYLE_UNDERLINED = 4;
    public static final int SIZE_SMALL = 8;
    public static final int SIZE_MEDIUM = 0;
    public static final int SIZE_LARGE = 16;
    public static final int FACE_SYSTEM = 0;
    public static final int FACE_MONOSPACE = 32;
    public static final int FACE_PROPORTIONAL = 64;
    public static javax.microedition.lcdui.Font getDefaultFont() {
        return null;
    }
    public static javax.microedition.lcdui.Font getFont(int p0, int p1, int p2) {
        return null;
    }
    public int getStyle() {
        return 0;
    }
    public int getSize() {
        return 0;
    }
    public int getFace() {
        return 0;
    }
    public boolean isPlain() {
        return false;
    }
    public boolean isBold() {
        return false;
    }
    public boolean isItalic() {
        return false;
    }
    public boolean isUnderlined() {
        return false;
    }
    public int getHeight() {
        return 0;
    }
    public int getBaselinePosition() {
        return 0;
    }
    public int charWidth(char p0) {
        return 0;
    }
    public int charsWidth(char[] p0, int p1, int p2) {
        return 0;
    }
    public int stringWidth(java.lang.String p0) {
        return 0;
    }
    public int substringWidth(java.lang.String p0, int p1, int p2) {
        return 0;
    }
    private Font(int p0, int p1, int p2) {
    }
    private int face;
    private int style;
    private int size;
    private int baseline;
    private int height;
    private static javax.microedition.lcdui.Font DEFAULT_FONT;
    private static java.util.Hashtable table;
    private native void init(int p0, int p1, int p2);
}
