package com.nttdocomo.ui;

public abstract class Image extends java.lang.Object {
    protected Image() { }
    public abstract void dispose();
    public int getHeight() { return 0; }
    public int getWidth() { return 0; }
}
