package hello;

import com.nttdocomo.ui.Display;
import com.nttdocomo.ui.IApplication;

// The main class named by the jam file's AppClass.
public class HelloApp extends IApplication {
    public void start() {
        HelloCanvas canvas = new HelloCanvas(new Greeting("こんにちは"));
        Display.setCurrent(canvas);
    }
}
