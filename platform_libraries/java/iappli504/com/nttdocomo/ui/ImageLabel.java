package com.nttdocomo.ui;

public final class ImageLabel extends com.nttdocomo.ui.Component {
    public ImageLabel() { }
    public ImageLabel(com.nttdocomo.ui.Image a0) { }
    public void setImage(com.nttdocomo.ui.Image a0) { }
}
