package com.nttdocomo.ui;

public interface KeyListener extends com.nttdocomo.util.EventListener {
    public abstract void keyPressed(com.nttdocomo.ui.Panel a0, int a1);
    public abstract void keyReleased(com.nttdocomo.ui.Panel a0, int a1);
}
