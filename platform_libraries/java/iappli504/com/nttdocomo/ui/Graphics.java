package com.nttdocomo.ui;

public class Graphics extends java.lang.Object {
    public static final int AQUA = 3;
    public static final int BLACK = 0;
    public static final int BLUE = 1;
    public static final int FUCHSIA = 5;
    public static final int GRAY = 8;
    public static final int GREEN = 10;
    public static final int LIME = 2;
    public static final int MAROON = 12;
    public static final int NAVY = 9;
    public static final int OLIVE = 14;
    public static final int PURPLE = 13;
    public static final int RED = 4;
    public static final int SILVER = 15;
    public static final int TEAL = 11;
    public static final int WHITE = 7;
    public static final int YELLOW = 6;
    protected Graphics() { }
    public void clearClip() { }
    public void clearRect(int a0, int a1, int a2, int a3) { }
    public void clipRect(int a0, int a1, int a2, int a3) { }
    public com.nttdocomo.ui.Graphics copy() { return null; }
    public void copyArea(int a0, int a1, int a2, int a3, int a4, int a5) { }
    public void dispose() { }
    public void drawChars(char[] a0, int a1, int a2, int a3, int a4) { }
    public void drawImage(com.nttdocomo.ui.Image a0, int a1, int a2) { }
    public void drawImage(com.nttdocomo.ui.Image a0, int a1, int a2, int a3, int a4, int a5, int a6) { }
    public void drawLine(int a0, int a1, int a2, int a3) { }
    public void drawPolyline(int[] a0, int[] a1, int a2) { }
    public void drawPolyline(int[] a0, int[] a1, int a2, int a3) { }
    public void drawRect(int a0, int a1, int a2, int a3) { }
    public void drawString(java.lang.String a0, int a1, int a2) { }
    public void fillRect(int a0, int a1, int a2, int a3) { }
    public void fillPolygon(int[] a0, int[] a1, int a2) { }
    public static int getColorOfName(int a0) { return 0; }
    public static int getColorOfRGB(int a0, int a1, int a2) { return 0; }
    public void setColor(int a0) { }
    public void setFont(com.nttdocomo.ui.Font a0) { }
    public void setOrigin(int a0, int a1) { }
    public void lock() { }
    public void unlock(boolean a0) { }
    public void setPictoColorEnabled(boolean a0) { }
    public static int getColorOfRGB(int a0, int a1, int a2, int a3) { return 0; }
    public void setRGBPixels(int a0, int a1, int a2, int a3, int[] a4, int a5) { }
    public void setClip(int a0, int a1, int a2, int a3) { }
    public int[] getPixels(int a0, int a1, int a2, int a3, int[] a4, int a5) { return null; }
    public int[] getRGBPixels(int a0, int a1, int a2, int a3, int[] a4, int a5) { return null; }
    public void setPixels(int a0, int a1, int a2, int a3, int[] a4, int a5) { }
}
