package com.nttdocomo.ui;

abstract class KeyListenerImpl extends java.lang.Object implements com.nttdocomo.ui.KeyListener {
    KeyListenerImpl() { }
    public abstract void keyPressed(com.nttdocomo.ui.Panel a0, int a1);
    public abstract void keyReleased(com.nttdocomo.ui.Panel a0, int a1);
}
