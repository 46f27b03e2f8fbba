package com.nttdocomo.ui;

public interface SoftKeyListener extends com.nttdocomo.util.EventListener {
    public abstract void softKeyPressed(int a0);
    public abstract void softKeyReleased(int a0);
}
