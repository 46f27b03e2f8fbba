// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public class PointSpriteArray extends com.jblend.graphics.m3d.ObjectBase {
    public PointSpriteArray(int p0) {
    }
    public PointSpriteArray(com.jblend.graphics.m3d.PointSprite[] p0) {
    }
    public com.jblend.graphics.m3d.ObjectBase duplicate() {
        return null;
    }
    public int numPointSprite() {
        return 0;
    }
    public int[] getVertexArray() {
        return null;
    }
    public int[] getParamArray() {
        return null;
    }
}
