package mm;

import javax.microedition.lcdui.Command;
import javax.microedition.lcdui.CommandListener;
import javax.microedition.lcdui.Form;

class SettingsForm extends Form implements Named {
    MenusMidlet app;
    String title;
    CommandListener listener;
    int volume = 3;

    SettingsForm(MenusMidlet app, String title) {
        super(title);
        this.app = app;
        this.title = title;
        append("Volume");
        addCommand(app.ok);
        addCommand(app.back);
    }

    public String label() {
        return title + " (volume " + volume + ")";
    }

    public void setCommandListener(CommandListener l) {
        super.setCommandListener(l);
        listener = l;
    }

    void press(Command c) {
        if (c == app.ok) volume++;
        listener.commandAction(c, this);
    }
}
