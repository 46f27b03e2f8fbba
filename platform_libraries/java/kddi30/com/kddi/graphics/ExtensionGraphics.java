// KDDI Phase 3 library stub
package com.kddi.graphics;

public interface ExtensionGraphics {
    public static final int TRANS_NONE = 1;
    public static final int TRANS_ROT90 = 2;
    public static final int TRANS_ROT180 = 3;
    public static final int TRANS_ROT270 = 4;
    public static final int TRANS_MIRROR = 5;
    public static final int TRANS_MIRROR_ROT90 = 6;
    public static final int TRANS_MIRROR_ROT180 = 7;
    public static final int TRANS_MIRROR_ROT270 = 8;
    public abstract int getPixel(int p0, int p1);
    public abstract void setPixel(int p0, int p1);
    public abstract void setPixel(int p0, int p1, int p2);
    public abstract void drawRegion(javax.microedition.lcdui.Image p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7, int p8);
    public abstract void drawPolyline(int[] p0, int[] p1, int p2);
    public abstract void drawPolyline(int[] p0, int[] p1, int p2, int p3);
    public abstract void fillPolygon(int[] p0, int[] p1, int p2);
    public abstract void fillPolygon(int[] p0, int[] p1, int p2, int p3);
}
