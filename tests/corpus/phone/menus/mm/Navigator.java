package mm;

import javax.microedition.lcdui.Command;
import javax.microedition.lcdui.CommandListener;
import javax.microedition.lcdui.Displayable;

// The command listeners of the screens.
abstract class Navigator implements CommandListener {
    MenusMidlet app;

    Navigator(MenusMidlet app) {
        this.app = app;
    }

    public abstract void commandAction(Command c, Displayable d);
}
