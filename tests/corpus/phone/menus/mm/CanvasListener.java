package mm;

import javax.microedition.lcdui.Command;
import javax.microedition.lcdui.Displayable;

// Leaves a canvas with "Back"; other commands stay.
class CanvasListener extends Navigator {
    Displayable self;
    Displayable other;

    CanvasListener(MenusMidlet app, Displayable self, Displayable other) {
        super(app);
        this.self = self;
        this.other = other;
    }

    public void commandAction(Command c, Displayable d) {
        if (c == app.back && d == self) app.show(other);
        else System.out.println("stay on " + ((Named) self).label());
    }
}
