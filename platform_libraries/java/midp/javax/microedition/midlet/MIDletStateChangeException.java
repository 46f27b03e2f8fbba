// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.midlet;

public class MIDletStateChangeException extends java.lang.Exception {
    public MIDletStateChangeException() {
    }
    public MIDletStateChangeException(java.lang.String p0) {
    }
}
