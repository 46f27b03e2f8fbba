package mm;

import javax.microedition.lcdui.Command;
import javax.microedition.lcdui.Displayable;

// Moves from a form to the next screen (the command "Next" or "OK") or to the previous one.
class FormListener extends Navigator {
    Displayable forward;
    Displayable backward;

    FormListener(MenusMidlet app, Displayable from, Displayable forward, Displayable backward) {
        super(app);
        this.forward = forward;
        this.backward = backward;
    }

    public void commandAction(Command c, Displayable d) {
        if (c == app.back) app.show(backward);
        else if (c == app.next || c == app.ok) app.show(forward);
    }
}
