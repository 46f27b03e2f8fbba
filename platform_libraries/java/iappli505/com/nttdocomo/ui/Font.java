package com.nttdocomo.ui;

public class Font extends java.lang.Object {
    public static final int TYPE_DEFAULT = 0;
    public static final int TYPE_HEADING = 1;
    public static final int FACE_SYSTEM = 1895825408;
    public static final int FACE_MONOSPACE = 1912602624;
    public static final int FACE_PROPORTIONAL = 1929379840;
    public static final int STYLE_PLAIN = 1880096768;
    public static final int STYLE_BOLD = 1880162304;
    public static final int STYLE_ITALIC = 1880227840;
    public static final int STYLE_BOLDITALIC = 1880293376;
    public static final int SIZE_SMALL = 1879048448;
    public static final int SIZE_MEDIUM = 1879048704;
    public static final int SIZE_LARGE = 1879048960;
    public static final int SIZE_TINY = 1879049216;
    protected Font() { }
    public int getAscent() { return 0; }
    public int getBBoxHeight(java.lang.String a0) { return 0; }
    public int getBBoxHeight(com.nttdocomo.lang.XString a0) { return 0; }
    public int getBBoxWidth(java.lang.String a0) { return 0; }
    public int getBBoxWidth(com.nttdocomo.lang.XString a0) { return 0; }
    public int getBBoxWidth(com.nttdocomo.lang.XString a0, int a1, int a2) { return 0; }
    public static com.nttdocomo.ui.Font getDefaultFont() { return null; }
    public int getDescent() { return 0; }
    public static com.nttdocomo.ui.Font getFont(int a0) { return null; }
    public int getHeight() { return 0; }
    public int getLineBreak(java.lang.String a0, int a1, int a2, int a3) { return 0; }
    public int getLineBreak(com.nttdocomo.lang.XString a0, int a1, int a2, int a3) { return 0; }
    public static void setDefaultFont(com.nttdocomo.ui.Font a0) { }
    public int stringWidth(java.lang.String a0) { return 0; }
    public int stringWidth(com.nttdocomo.lang.XString a0) { return 0; }
    public int stringWidth(com.nttdocomo.lang.XString a0, int a1, int a2) { return 0; }
}
