// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

abstract class Graphics3DImpl implements com.jblend.graphics.m3d.Graphics3D {
    Graphics3DImpl() {
    }
    public abstract void setRenderContext(com.jblend.graphics.m3d.RenderContext3D p0);
    public abstract void drawFigure(com.jblend.graphics.m3d.Figure p0, boolean p1);
    public abstract void drawPrimitive(com.jblend.graphics.m3d.PrimitiveArray p0, boolean p1);
    public abstract void drawPrimitive(com.jblend.graphics.m3d.Primitive[] p0, boolean p1);
    public abstract void drawPointSprite(com.jblend.graphics.m3d.PointSpriteArray p0, boolean p1);
    public abstract void drawPointSprite(com.jblend.graphics.m3d.PointSprite[] p0, boolean p1);
    public abstract void drawCommandList(com.jblend.graphics.m3d.CommandList p0, boolean p1);
    public abstract void flush();
}
