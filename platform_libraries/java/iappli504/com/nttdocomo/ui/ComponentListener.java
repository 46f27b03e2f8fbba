package com.nttdocomo.ui;

public interface ComponentListener extends com.nttdocomo.util.EventListener {
    public static final int BUTTON_PRESSED = 1;
    public static final int SELECTION_CHANGED = 2;
    public static final int TEXT_CHANGED = 3;
    public abstract void componentAction(com.nttdocomo.ui.Component a0, int a1, int a2);
}
