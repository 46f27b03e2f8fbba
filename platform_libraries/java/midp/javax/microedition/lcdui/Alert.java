// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public class Alert extends javax.microedition.lcdui.Screen {
    public static final int FOREVER = -2;
    public Alert(java.lang.String p0) {
    }
    public Alert(java.lang.String p0, java.lang.String p1, javax.microedition.lcdui.Image p2, javax.microedition.lcdui.AlertType p3) {
    }
    public int getDefaultTimeout() {
        return 0;
    }
    public int getTimeout() {
        return 0;
    }
    public void setTimeout(int p0) {
    }
    public javax.microedition.lcdui.AlertType getType() {
        return null;
    }
    public void setType(javax.microedition.lcdui.AlertType p0) {
    }
    public java.lang.String getString() {
        return null;
    }
    public void setString(java.lang.String p0) {
    }
    public javax.microedition.lcdui.Image getImage() {
        return null;
    }
    public void setImage(javax.microedition.lcdui.Image p0) {
    }
    public void addCommand(javax.microedition.lcdui.Command p0) {
    }
    public void setCommandListener(javax.microedition.lcdui.CommandListener p0) {
    }

    static class TimeoutTask extends java.util.TimerTask {
        TimeoutTask(javax.microedition.lcdui.Alert p0) {
        }
        public void run() {
        }
    }
}
