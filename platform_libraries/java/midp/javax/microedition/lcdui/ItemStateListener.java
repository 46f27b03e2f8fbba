// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public interface ItemStateListener {
    public abstract void itemStateChanged(javax.microedition.lcdui.Item p0);
}
