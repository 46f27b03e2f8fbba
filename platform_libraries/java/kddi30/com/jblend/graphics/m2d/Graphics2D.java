// KDDI Phase 3 library stub
package com.jblend.graphics.m2d;

public interface Graphics2D {
    public abstract void setRenderContext(com.jblend.graphics.m2d.RenderContext2D p0);
    public abstract void drawSprite2D(com.jblend.graphics.m2d.Sprite2D p0);
    public abstract void drawSprite2D(com.jblend.graphics.m2d.Sprite2D[] p0);
}
