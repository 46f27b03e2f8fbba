package com.nttdocomo.ui;

public class EncodedImage extends java.lang.Object {
    EncodedImage() { }
    public int size() { return 0; }
    public java.io.InputStream getInputStream() { return null; }
    public com.nttdocomo.ui.MediaImage getImage() { return null; }
}
