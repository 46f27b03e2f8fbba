package mm;

import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Command;
import javax.microedition.lcdui.CommandListener;
import javax.microedition.lcdui.Graphics;

class HelpCanvas extends Canvas implements Named {
    MenusMidlet app;
    String text;
    CommandListener listener;

    HelpCanvas(MenusMidlet app, String text) {
        this.app = app;
        this.text = text;
        addCommand(app.back);
    }

    protected void paint(Graphics g) {
        System.out.println("help " + text);
    }

    public String label() {
        return "Help";
    }

    public void setCommandListener(CommandListener l) {
        super.setCommandListener(l);
        listener = l;
    }

    void press(Command c) {
        paint(null);
        listener.commandAction(c, this);
    }
}
