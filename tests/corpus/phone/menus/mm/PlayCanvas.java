package mm;

import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Command;
import javax.microedition.lcdui.CommandListener;
import javax.microedition.lcdui.Graphics;

class PlayCanvas extends Canvas implements Named {
    MenusMidlet app;
    Board board;
    CommandListener listener;

    PlayCanvas(MenusMidlet app, Board board) {
        this.app = app;
        this.board = board;
        addCommand(app.back);
    }

    protected void paint(Graphics g) {
        System.out.println("paint " + board.describe());
    }

    public String label() {
        return "Play";
    }

    public void setCommandListener(CommandListener l) {
        super.setCommandListener(l);
        listener = l;
    }

    void press(Command c) {
        if (c == app.ok) board.place(board.moves % 3, board.moves / 3);
        paint(null);
        listener.commandAction(c, this);
    }
}
