import com.nttdocomo.ui.*;
import com.nttdocomo.io.ObexConnection;
import java.io.IOException;
import java.io.InputStream;
import javax.microedition.io.Connector;

// A 504i stand-by application: an MApplication reacting to system events, with a
// panel laid out by HTMLLayout and an infrared (OBEX) receive.
public class StandbyApp extends MApplication implements SoftKeyListener, KeyListener {
    private final Label clock = new Label("00:00");

    public void start() {
        Panel panel = new Panel();
        HTMLLayout layout = new HTMLLayout();
        panel.setLayoutManager(layout);
        layout.begin(HTMLLayout.CENTER);
        panel.add(clock);
        layout.br();
        panel.add(new AnchorButton("receive"));
        layout.end();
        panel.setSoftKeyListener(this);
        panel.setKeyListener(this);
        Display.setCurrent(panel);
        setClockTick(true);
    }

    public void processSystemEvent(int type, int param) {
        if (type == CLOCK_TICK_EVENT) {
            clock.setText(String.valueOf(param));
        } else if (type == MODE_CHANGED_EVENT) {
            sleep();
        }
    }

    public void softKeyPressed(int key) {
        if (key == Frame.SOFT_KEY_2) {
            terminate();
        }
    }

    public void softKeyReleased(int key) { }

    public void keyPressed(Panel panel, int key) {
        if (key == Display.KEY_SELECT) {
            receive();
        }
    }

    public void keyReleased(Panel panel, int key) { }

    private void receive() {
        try {
            ObexConnection obex = (ObexConnection) Connector.open("obex:/irserver");
            InputStream in = obex.openInputStream();
            in.read();
            in.close();
            obex.close();
        } catch (IOException e) {
            clock.setText(e.getMessage());
        }
    }
}
