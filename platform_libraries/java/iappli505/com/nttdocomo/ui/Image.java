package com.nttdocomo.ui;

public abstract class Image extends java.lang.Object {
    protected Image() { }
    public static com.nttdocomo.ui.Image createImage(int a0, int a1) { return null; }
    public static com.nttdocomo.ui.Image createImage(int a0, int a1, int[] a2, int a3) { return null; }
    public int getWidth() { return 0; }
    public int getHeight() { return 0; }
    public abstract void dispose();
    public com.nttdocomo.ui.Graphics getGraphics() { return null; }
}
