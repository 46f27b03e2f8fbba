package com.nttdocomo.ui;

public interface MediaImage extends com.nttdocomo.ui.MediaResource {
    public abstract int getWidth();
    public abstract int getHeight();
    public abstract com.nttdocomo.ui.Image getImage();
}
