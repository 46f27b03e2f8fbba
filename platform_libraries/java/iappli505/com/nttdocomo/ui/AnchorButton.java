package com.nttdocomo.ui;

public final class AnchorButton extends com.nttdocomo.ui.Component implements com.nttdocomo.ui.Interactable {
    public AnchorButton() { }
    public AnchorButton(java.lang.String a0) { }
    public AnchorButton(com.nttdocomo.ui.Image a0) { }
    public AnchorButton(com.nttdocomo.ui.Image a0, java.lang.String a1) { }
    public AnchorButton(com.nttdocomo.lang.XString a0) { }
    public AnchorButton(com.nttdocomo.ui.Image a0, com.nttdocomo.lang.XString a1) { }
    public void setText(java.lang.String a0) { }
    public void setImage(com.nttdocomo.ui.Image a0) { }
    public void setText(com.nttdocomo.lang.XString a0) { }
    public void setEnabled(boolean a0) { }
    public void requestFocus() { }
}
