package mm;

import javax.microedition.lcdui.Command;
import javax.microedition.lcdui.CommandListener;
import javax.microedition.lcdui.Form;

class MainForm extends Form implements Named {
    MenusMidlet app;
    String title;
    CommandListener listener;

    MainForm(MenusMidlet app, String title) {
        super(title);
        this.app = app;
        this.title = title;
        append("Play");
        addCommand(app.ok);
        addCommand(app.next);
    }

    public String label() {
        return title;
    }

    public void setCommandListener(CommandListener l) {
        super.setCommandListener(l);
        listener = l;
    }

    void press(Command c) {
        System.out.println(title + " press");
        listener.commandAction(c, this);
    }
}
