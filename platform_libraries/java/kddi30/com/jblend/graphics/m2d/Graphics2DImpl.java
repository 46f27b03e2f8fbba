// KDDI Phase 3 library stub
package com.jblend.graphics.m2d;

abstract class Graphics2DImpl implements com.jblend.graphics.m2d.Graphics2D, com.kddi.graphics.ExtensionGraphics {
    Graphics2DImpl() {
    }
    public abstract void setRenderContext(com.jblend.graphics.m2d.RenderContext2D p0);
    public abstract void drawSprite2D(com.jblend.graphics.m2d.Sprite2D p0);
    public abstract void drawSprite2D(com.jblend.graphics.m2d.Sprite2D[] p0);
    public abstract int getPixel(int p0, int p1);
    public abstract void setPixel(int p0, int p1);
    public abstract void setPixel(int p0, int p1, int p2);
    public abstract void drawRegion(javax.microedition.lcdui.Image p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7, int p8);
    public abstract void drawPolyline(int[] p0, int[] p1, int p2);
    public abstract void drawPolyline(int[] p0, int[] p1, int p2, int p3);
    public abstract void fillPolygon(int[] p0, int[] p1, int p2);
    public abstract void fillPolygon(int[] p0, int[] p1, int p2, int p3);
}
