// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public abstract class Canvas extends javax.microedition.lcdui.Displayable {
    public static final int UP = 1;
    public static final int DOWN = 6;
    public static final int LEFT = 2;
    public static final int RIGHT = 5;
    public static final int FIRE = 8;
    public static final int GAME_A = 9;
    public static final int GAME_B = 10;
    public static final int GAME_C = 11;
    public static final int GAME_D = 12;
    public static final int KEY_NUM0 = 48;
    public static final int KEY_NUM1 = 49;
    public static final int KEY_NUM2 = 50;
    public static final int KEY_NUM3 = 51;
    public static final int KEY_NUM4 = 52;
    public static final int KEY_NUM5 = 53;
    public static final int KEY_NUM6 = 54;
    public static final int KEY_NUM7 = 55;
    public static final int KEY_NUM8 = 56;
    public static final int KEY_NUM9 = 57;
    public static final int KEY_STAR = 42;
    public static final int KEY_POUND = 35;
    protected Canvas() {
    }
    public boolean isDoubleBuffered() {
        return false;
    }
    public boolean hasPointerEvents() {
        return false;
    }
    public boolean hasPointerMotionEvents() {
        return false;
    }
    public boolean hasRepeatEvents() {
        return false;
    }
    public int getKeyCode(int p0) {
        return 0;
    }
    public int getGameAction(int p0) {
        return 0;
    }
    protected void keyPressed(int p0) {
    }
    protected void keyRepeated(int p0) {
    }
    protected void keyReleased(int p0) {
    }
    protected void pointerPressed(int p0, int p1) {
    }
    protected void pointerReleased(int p0, int p1) {
    }
    protected void pointerDragged(int p0, int p1) {
    }
    public final void repaint(int p0, int p1, int p2, int p3) {
    }
    public final void repaint() {
    }
    public final void serviceRepaints() {
    }
    protected void showNotify() {
    }
    protected void hideNotify() {
    }
    protected abstract void paint(javax.microedition.lcdui.Graphics p0);
    public int getWidth() {
        return 0;
    }
    public int getHeight() {
        return 0;
    }
    public java.lang.String getKeyName(int p0) throws java.lang.IllegalArgumentException {
        return null;
    }
}
