package com.nttdocomo.ui;

public final class Button extends com.nttdocomo.ui.Component implements com.nttdocomo.ui.Interactable {
    public Button() { }
    public Button(java.lang.String a0) { }
    public Button(com.nttdocomo.lang.XString a0) { }
    public void setLabel(java.lang.String a0) { }
    public void setLabel(com.nttdocomo.lang.XString a0) { }
    public void setEnabled(boolean a0) { }
    public void requestFocus() { }
}
