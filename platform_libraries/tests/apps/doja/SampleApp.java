import com.nttdocomo.ui.*;
import com.nttdocomo.util.Timer;
import com.nttdocomo.util.TimerListener;
import com.nttdocomo.io.ConnectionException;
import java.io.*;
import java.util.Enumeration;
import java.util.Hashtable;
import java.util.Vector;
import javax.microedition.io.Connector;

// A typical i-appli: a canvas driven by a timer, a sound with a media listener,
// scores kept in a Vector and a Hashtable, the scratchpad read through Connector.
public class SampleApp extends IApplication {
    public void start() {
        Display.setCurrent(new GameCanvas(this));
    }

    public void resume() {
        Display.getCurrent().setSoftLabel(Frame.SOFT_KEY_1, "Back");
    }

    static int readHighScore() {
        DataInputStream in = null;
        try {
            in = Connector.openDataInputStream("scratchpad:///0;pos=0");
            return in.readInt();
        } catch (IOException e) {
            return 0;
        } finally {
            if (in != null) {
                try { in.close(); } catch (IOException e) { }
            }
        }
    }
}

class GameCanvas extends Canvas implements TimerListener, MediaListener {
    private final IApplication app;
    private final Timer timer = new Timer();
    private final Vector scores = new Vector();
    private final Hashtable names = new Hashtable();
    private AudioPresenter audio;
    private int ticks;

    GameCanvas(IApplication app) {
        this.app = app;
        timer.setTime(100);
        timer.setRepeat(true);
        timer.setListener(this);
        timer.start();
        try {
            MediaSound sound = MediaManager.getSound("resource:///bgm.mld");
            sound.use();
            audio = AudioPresenter.getAudioPresenter();
            audio.setSound(sound);
            audio.setMediaListener(this);
            audio.play();
        } catch (ConnectionException e) {
            audio = null;
        } catch (UIException e) {
            audio = null;
        }
        scores.addElement(new Integer(SampleApp.readHighScore()));
        names.put("player", "DOCOMO");
    }

    public void paint(Graphics g) {
        g.lock();
        g.setColor(Graphics.getColorOfName(Graphics.WHITE));
        g.fillRect(0, 0, getWidth(), getHeight());
        g.setColor(Graphics.getColorOfRGB(0, 0, 255));
        StringBuffer line = new StringBuffer();
        for (Enumeration e = scores.elements(); e.hasMoreElements();) {
            line.append(e.nextElement()).append(' ');
        }
        g.drawString(names.get("player") + ": " + line + ticks, 4, 20);
        g.unlock(true);
    }

    public void processEvent(int type, int param) {
        if (type == Display.KEY_PRESSED_EVENT && param == Display.KEY_SOFT1) {
            timer.stop();
            timer.dispose();
            app.terminate();
        }
    }

    public void timerExpired(Timer source) {
        ticks++;
        repaint();
    }

    public void mediaAction(MediaPresenter source, int type, int param) {
        if (type == AudioPresenter.AUDIO_COMPLETE) {
            source.play();
        }
    }

    public boolean equals(Object other) {
        return other == this;
    }

    public int hashCode() {
        return ticks;
    }

    public String toString() {
        return "GameCanvas " + ticks;
    }
}
