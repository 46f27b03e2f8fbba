// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public abstract class Displayable {
    public boolean isShown() {
        return false;
    }
    public void addCommand(javax.microedition.lcdui.Command p0) {
    }
    public void removeCommand(javax.microedition.lcdui.Command p0) {
    }
    public void setCommandListener(javax.microedition.lcdui.CommandListener p0) {
    }
    Displayable() {
    }
    javax.microedition.lcdui.Display currentDisplay;
    javax.microedition.lcdui.CommandListener listener;
    javax.microedition.lcdui.Command[] commands;
    int numCommands;
    void callPaint(javax.microedition.lcdui.Graphics p0, java.lang.Object p1) {
    }
    void callKeyPressed(int p0) {
    }
    void callKeyReleased(int p0) {
    }
    void callKeyRepeated(int p0) {
    }
    void callPointerPressed(int p0, int p1) {
    }
    void callPointerReleased(int p0, int p1) {
    }
    void callPointerDragged(int p0, int p1) {
    }
    void callShowNotify(javax.microedition.lcdui.Display p0) {
    }
    void callHideNotify(javax.microedition.lcdui.Display p0) {
    }
    void commandAction(int p0) {
    }
}
