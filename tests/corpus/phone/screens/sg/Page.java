package sg;

import com.nttdocomo.ui.Canvas;

// The canvases of the application.
abstract class Page extends Canvas implements Screen {
    public abstract int key(int code);

    public abstract String name();
}
