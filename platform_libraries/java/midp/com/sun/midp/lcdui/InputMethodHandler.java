// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.lcdui;

public abstract class InputMethodHandler {
    public InputMethodHandler() {
    }
    public static com.sun.midp.lcdui.InputMethodHandler getInputMethodHandler() {
        return null;
    }
    public abstract void setInputMode(int p0);
    public abstract int getInputMode();
    public abstract boolean keyPressed(int p0);
    public abstract void setInputMethodClient(com.sun.midp.lcdui.InputMethodClient p0);
    public abstract void clearInputMethodClient(com.sun.midp.lcdui.InputMethodClient p0);
}
