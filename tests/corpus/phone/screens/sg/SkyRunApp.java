package sg;

import com.nttdocomo.ui.Display;
import com.nttdocomo.ui.Frame;
import com.nttdocomo.ui.IApplication;

// The i-appli: four screens (three canvases and a panel) driven by a fixed sequence of keys,
// as the phone would deliver them.
public class SkyRunApp extends IApplication {
    public void start() {
        Log log = new Log();
        Screen[] screens = {new TitleScreen(log, "Sky Run"), new GameScreen(log, "1-1"),
                            new ScoreScreen(log, "none"), new MenuPanel(log)};
        int[] keys = {Display.KEY_5, Display.KEY_SELECT, Display.KEY_LEFT, Display.KEY_UP, Display.KEY_UP,
                      Display.KEY_SELECT, Display.KEY_2, Display.KEY_SELECT, Display.KEY_DOWN, Display.KEY_DOWN,
                      Display.KEY_SELECT, Display.KEY_SELECT, Display.KEY_RIGHT, Display.KEY_SELECT};
        int at = 0;
        for (int i = 0; i < keys.length; i++) {
            Display.setCurrent((Frame) screens[at]);
            int next = screens[at].key(keys[i]);
            if (next != 0) {
                at = (at + next) % screens.length;
                log.add("-> " + screens[at].name());
            }
        }
        log.add("done after " + log.lines + " lines");
    }
}
