// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public interface CommandListener {
    public abstract void commandAction(javax.microedition.lcdui.Command p0, javax.microedition.lcdui.Displayable p1);
}
