package mt;

// The MIDlet entry class (compiled against a MIDP library; see app.jad).
public class TrucoMidlet extends javax.microedition.midlet.MIDlet {
    protected void startApp() {
        Truco.play("midlet");
    }

    protected void pauseApp() {
    }

    protected void destroyApp(boolean unconditional) {
    }
}
