// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public class AlertType {
    public static final javax.microedition.lcdui.AlertType INFO = null;
    public static final javax.microedition.lcdui.AlertType WARNING = null;
    public static final javax.microedition.lcdui.AlertType ERROR = null;
    public static final javax.microedition.lcdui.AlertType ALARM = null;
    public static final javax.microedition.lcdui.AlertType CONFIRMATION = null;
    protected AlertType() {
    }
    public boolean playSound(javax.microedition.lcdui.Display p0) {
        return false;
    }
}
