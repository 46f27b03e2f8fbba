package sg;

import com.nttdocomo.ui.Display;
import com.nttdocomo.ui.Graphics;

class TitleScreen extends Page {
    Log log;
    int frame;
    String title;

    TitleScreen(Log log, String title) {
        this.log = log;
        this.title = title;
    }

    public void paint(Graphics g) {
        frame++;
        log.add("title " + title + " frame " + frame);
    }

    public void processEvent(int type, int param) {
        if (type == Display.KEY_PRESSED_EVENT) log.add("title key " + param);
    }

    public int key(int code) {
        processEvent(Display.KEY_PRESSED_EVENT, code);
        paint(getGraphics());
        return code == Display.KEY_SELECT ? 1 : 0;
    }

    public String name() {
        return "title";
    }
}
