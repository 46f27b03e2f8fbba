// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public abstract class Screen extends javax.microedition.lcdui.Displayable {
    Screen() {
    }
    Screen(java.lang.String p0) {
    }
    public java.lang.String getTitle() {
        return null;
    }
    public void setTitle(java.lang.String p0) {
    }
    public javax.microedition.lcdui.Ticker getTicker() {
        return null;
    }
    public void setTicker(javax.microedition.lcdui.Ticker p0) {
    }
}
