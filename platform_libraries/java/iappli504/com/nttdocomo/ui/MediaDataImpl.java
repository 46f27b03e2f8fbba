package com.nttdocomo.ui;

abstract class MediaDataImpl extends java.lang.Object implements com.nttdocomo.ui.MediaData {
    MediaDataImpl() { }
    public abstract void use() throws com.nttdocomo.io.ConnectionException;
    public abstract void unuse();
    public abstract void dispose();
    public abstract void setProperty(java.lang.String a0, java.lang.String a1);
}
