package com.nttdocomo.ui;

abstract class SoftKeyListenerImpl extends java.lang.Object implements com.nttdocomo.ui.SoftKeyListener {
    SoftKeyListenerImpl() { }
    public abstract void softKeyPressed(int a0);
    public abstract void softKeyReleased(int a0);
}
