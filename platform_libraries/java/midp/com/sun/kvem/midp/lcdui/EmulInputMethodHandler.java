// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.midp.lcdui;

public class EmulInputMethodHandler extends com.sun.midp.lcdui.i18n.DefaultInputMethodHandler {
    public EmulInputMethodHandler() {
    }
    public boolean keyPressed(int p0) {
        return false;
    }
}
