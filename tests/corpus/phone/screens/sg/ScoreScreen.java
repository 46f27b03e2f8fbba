package sg;

import com.nttdocomo.ui.Display;
import com.nttdocomo.ui.Graphics;

class ScoreScreen extends Page {
    Log log;
    int frame;
    String best;

    ScoreScreen(Log log, String best) {
        this.log = log;
        this.best = best;
    }

    public void paint(Graphics g) {
        frame++;
        log.add("score best " + best + " frame " + frame);
    }

    public void processEvent(int type, int param) {
        if (type == Display.KEY_PRESSED_EVENT && param >= Display.KEY_0 && param <= Display.KEY_9)
            best = "" + (param * 100);
    }

    public int key(int code) {
        processEvent(Display.KEY_PRESSED_EVENT, code);
        paint(getGraphics());
        return code == Display.KEY_SELECT ? 1 : 0;
    }

    public String name() {
        return "score";
    }
}
