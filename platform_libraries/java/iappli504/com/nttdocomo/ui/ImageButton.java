package com.nttdocomo.ui;

public final class ImageButton extends com.nttdocomo.ui.Component implements com.nttdocomo.ui.Interactable {
    public ImageButton() { }
    public ImageButton(com.nttdocomo.ui.Image a0) { }
    public void setImage(com.nttdocomo.ui.Image a0) { }
    public void setEnabled(boolean a0) { }
    public void requestFocus() { }
}
