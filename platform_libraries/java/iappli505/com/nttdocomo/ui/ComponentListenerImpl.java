package com.nttdocomo.ui;

abstract class ComponentListenerImpl extends java.lang.Object implements com.nttdocomo.ui.ComponentListener {
    ComponentListenerImpl() { }
    public abstract void componentAction(com.nttdocomo.ui.Component a0, int a1, int a2);
}
