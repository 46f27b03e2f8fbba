package sg;

import com.nttdocomo.ui.Display;
import com.nttdocomo.ui.Label;
import com.nttdocomo.ui.Panel;

class MenuPanel extends Panel implements Screen {
    Log log;
    int choice;
    String[] items = {"again", "sound", "quit"};

    MenuPanel(Log log) {
        this.log = log;
        setTitle("menu");
        for (int i = 0; i < items.length; i++) add(new Label(items[i]));
    }

    public int key(int code) {
        if (code == Display.KEY_DOWN) choice = (choice + 1) % items.length;
        log.add("menu " + items[choice]);
        return code == Display.KEY_SELECT ? choice + 1 : 0;
    }

    public String name() {
        return "menu";
    }
}
