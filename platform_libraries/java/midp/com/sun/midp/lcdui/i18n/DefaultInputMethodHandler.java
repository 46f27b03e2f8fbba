// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.lcdui.i18n;

public class DefaultInputMethodHandler extends com.sun.midp.lcdui.InputMethodHandler {
    protected com.sun.midp.lcdui.InputMethodClient imc;
    protected int inputMode;
    public DefaultInputMethodHandler() {
    }
    public void setInputMode(int p0) {
    }
    public int getInputMode() {
        return 0;
    }
    public boolean keyPressed(int p0) {
        return false;
    }
    public void setInputMethodClient(com.sun.midp.lcdui.InputMethodClient p0) {
    }
    public void clearInputMethodClient(com.sun.midp.lcdui.InputMethodClient p0) {
    }
}
