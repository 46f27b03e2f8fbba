package com.nttdocomo.ui;

public class ImageEncoder extends java.lang.Object {
    public static final int QUALITY = 0;
    public static final int ATTR_QUALITY_HIGH = 0;
    public static final int ATTR_QUALITY_STANDARD = 1;
    public static final int ATTR_QUALITY_LOW = 2;
    ImageEncoder() { }
    public static com.nttdocomo.ui.ImageEncoder getEncoder(java.lang.String a0) { return null; }
    public com.nttdocomo.ui.EncodedImage encode(com.nttdocomo.ui.Image a0, int a1, int a2, int a3, int a4) { return null; }
    public com.nttdocomo.ui.EncodedImage encode(com.nttdocomo.ui.Canvas a0, int a1, int a2, int a3, int a4) { return null; }
    public void setAttribute(int a0, int a1) { }
    public final boolean isAvailable(int a0) { return false; }
}
