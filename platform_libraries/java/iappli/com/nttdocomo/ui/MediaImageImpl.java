package com.nttdocomo.ui;

abstract class MediaImageImpl extends java.lang.Object implements com.nttdocomo.ui.MediaImage {
    MediaImageImpl() { }
    public abstract com.nttdocomo.ui.Image getImage();
    public abstract int getWidth();
    public abstract int getHeight();
    public abstract void use() throws com.nttdocomo.io.ConnectionException, com.nttdocomo.ui.UIException;
    public abstract void unuse();
    public abstract void dispose();
}
