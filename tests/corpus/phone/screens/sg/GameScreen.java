package sg;

import com.nttdocomo.ui.Display;
import com.nttdocomo.ui.Graphics;

class GameScreen extends Page {
    Log log;
    int frame;
    String level;
    Sprite player = new Sprite(6, 5, "ship");
    Sprite rock = new Sprite(5, 2, "rock");
    Shot shot;

    GameScreen(Log log, String level) {
        this.log = log;
        this.level = level;
    }

    public void paint(Graphics g) {
        frame++;
        log.add("game " + level + " frame " + frame + " " + player.describe() + " " + rock.describe()
                + (shot == null ? "" : " " + shot.trace()));
    }

    public void processEvent(int type, int param) {
        if (type != Display.KEY_PRESSED_EVENT) return;
        switch (param) {
        case Display.KEY_LEFT: player.move(-1, 0); break;
        case Display.KEY_RIGHT: player.move(1, 0); break;
        case Display.KEY_UP:
            if (shot == null) shot = new Shot(player.x, player.y, "laser");
            else shot.fly();
            break;
        default: break;
        }
    }

    public int key(int code) {
        processEvent(Display.KEY_PRESSED_EVENT, code);
        paint(getGraphics());
        if (shot != null && shot.hits(rock)) {
            log.add("hit " + rock.kind);
            shot = null;
        }
        return code == Display.KEY_SELECT ? 1 : 0;
    }

    public String name() {
        return "game";
    }
}
