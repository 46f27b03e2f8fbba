package com.nttdocomo.ui;

abstract class MediaImageImpl extends java.lang.Object implements com.nttdocomo.ui.MediaImage {
    MediaImageImpl() { }
    public abstract int getWidth();
    public abstract int getHeight();
    public abstract com.nttdocomo.ui.Image getImage();
    public abstract void use() throws com.nttdocomo.io.ConnectionException;
    public abstract void unuse();
    public abstract void dispose();
    public abstract void setProperty(java.lang.String a0, java.lang.String a1);
}
