// KDDI Phase 3 library stub
package com.jblend.graphics.m2d;

public class RenderContext2D {
    public RenderContext2D() {
    }
    public void setClipRect(int p0, int p1, int p2, int p3) {
    }
}
