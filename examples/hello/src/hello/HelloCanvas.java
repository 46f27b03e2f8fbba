package hello;

import com.nttdocomo.ui.Canvas;
import com.nttdocomo.ui.Display;
import com.nttdocomo.ui.Graphics;

// Draws the greeting and counts the key presses.
public class HelloCanvas extends Canvas {
    private final Greeting greeting;
    private int presses;

    public HelloCanvas(Greeting greeting) {
        this.greeting = greeting;
    }

    public void paint(Graphics g) {
        g.lock();
        g.clearRect(0, 0, getWidth(), getHeight());
        g.drawString(greeting.text(presses), 10, 20);
        g.unlock(true);
    }

    public void processEvent(int type, int param) {
        if (type == Display.KEY_PRESSED_EVENT) {
            presses++;
            repaint();
        }
    }
}
