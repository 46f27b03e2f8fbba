package mm;

import javax.microedition.lcdui.Command;
import javax.microedition.lcdui.Displayable;
import javax.microedition.midlet.MIDlet;

// The MIDlet: two forms and two canvases, each with its own command listener, driven by a
// fixed sequence of commands as the phone would deliver them.
public class MenusMidlet extends MIDlet {
    final Command ok = new Command("OK", Command.OK, 1);
    final Command back = new Command("Back", Command.BACK, 2);
    final Command next = new Command("Next", Command.SCREEN, 3);
    Displayable current;
    int switches;

    protected void startApp() {
        Board board = new Board();
        MainForm main = new MainForm(this, "Main");
        SettingsForm settings = new SettingsForm(this, "Settings");
        PlayCanvas play = new PlayCanvas(this, board);
        HelpCanvas help = new HelpCanvas(this, "keys: 2 4 6 8");
        main.setCommandListener(new FormListener(this, main, settings, play));
        settings.setCommandListener(new FormListener(this, settings, main, main));
        play.setCommandListener(new CanvasListener(this, play, help));
        help.setCommandListener(new CanvasListener(this, help, play));
        show(main);
        Command[] presses = {next, ok, back, ok, back, ok, back};
        for (int i = 0; i < presses.length; i++) {
            if (current == main) main.press(presses[i]);
            else if (current == settings) settings.press(presses[i]);
            else if (current == play) play.press(presses[i]);
            else help.press(presses[i]);
        }
        System.out.println("switches " + switches + " board " + board.describe());
    }

    void show(Displayable d) {
        switches++;
        current = d;
        System.out.println("show " + ((Named) d).label());
    }

    protected void pauseApp() {
    }

    protected void destroyApp(boolean unconditional) {
    }
}
