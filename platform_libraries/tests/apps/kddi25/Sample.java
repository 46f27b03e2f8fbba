import java.io.IOException;
import javax.microedition.io.Connector;
import javax.microedition.io.HttpConnection;
import javax.microedition.lcdui.*;
import javax.microedition.midlet.MIDlet;
import javax.microedition.midlet.MIDletStateChangeException;
import javax.microedition.rms.*;
import com.kddi.io.CMailConnection;
import com.kddi.media.MediaEventListener;
import com.kddi.media.MediaPlayerBox;
import com.kddi.media.MediaResource;
import com.kddi.system.PhoneSystem;

// A typical Phase 2.5 application: a Canvas with commands, a score table in a
// record store, a media player and the KDDI connections.
public class Sample extends MIDlet implements CommandListener, MediaEventListener, RecordFilter, RecordComparator {
    private final Command exit = new Command("Exit", Command.EXIT, 1);
    private final Board board = new Board();

    protected void startApp() throws MIDletStateChangeException {
        board.addCommand(exit);
        board.setCommandListener(this);
        List menu = new List("menu", List.IMPLICIT);
        menu.setTitle("board");
        menu.append("start", null);
        Display.getDisplay(this).setCurrent(board);
        try {
            RecordStore rs = RecordStore.openRecordStore("scores", true);
            byte[] data = { 1, 2, 3 };
            int id = rs.addRecord(data, 0, data.length);
            rs.setRecord(id, data, 0, 1);
            RecordEnumeration e = rs.enumerateRecords(this, this, false);
            while (e.hasNextElement()) {
                e.nextRecord();
            }
            rs.closeRecordStore();
        } catch (RecordStoreException e) {
            throw new MIDletStateChangeException(e.getMessage());
        }
    }

    protected void pauseApp() {
    }

    protected void destroyApp(boolean unconditional) throws MIDletStateChangeException {
    }

    public void commandAction(Command c, Displayable d) {
        if (c == exit) {
            notifyDestroyed();
        }
    }

    public void stateChanged(MediaPlayerBox box, int kind, int value) {
    }

    public boolean matches(byte[] candidate) {
        return candidate.length > 0;
    }

    public int compare(byte[] a, byte[] b) {
        return a.length < b.length ? PRECEDES : a.length > b.length ? FOLLOWS : EQUIVALENT;
    }

    void play() throws IOException {
        MediaPlayerBox box = new MediaPlayerBox(new MediaResource("resource:///a.pmd"), 0);
        box.addMediaEventListener(this);
        box.play();
        PhoneSystem.onVibration(PhoneSystem.MIDDLE);
        CMailConnection mail = (CMailConnection) Connector.open("cmail://");
        mail.close();
        HttpConnection http = (HttpConnection) Connector.open("http://example.com/");
        http.setRequestMethod(HttpConnection.POST);
        http.close();
    }

    static class Board extends Canvas {
        private int x;

        protected void paint(Graphics g) {
            g.setColor(0xffffff);
            g.fillRect(0, 0, getWidth(), getHeight());
            g.setFont(Font.getFont(Font.FACE_SYSTEM, Font.STYLE_PLAIN, Font.SIZE_SMALL));
            g.drawString("x=" + x, 0, 0, Graphics.TOP | Graphics.LEFT);
        }

        protected void keyPressed(int keyCode) {
            if (getGameAction(keyCode) == RIGHT) {
                x++;
                repaint();
            }
        }

        protected void showNotify() {
        }

        protected void hideNotify() {
        }
    }
}
