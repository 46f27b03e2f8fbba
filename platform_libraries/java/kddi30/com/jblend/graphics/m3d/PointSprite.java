// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public class PointSprite extends com.jblend.graphics.m3d.ObjectBase {
    public static final int ENABLE_SCREEN_SIZE = 1;
    public static final int DISABLE_PERSPECTIVE = 2;
    public PointSprite() {
    }
    public com.jblend.graphics.m3d.ObjectBase duplicate() {
        return null;
    }
    public com.jblend.graphics.m3d.Point3D getVertex() {
        return null;
    }
    public com.jblend.graphics.m3d.TexCoord[] getTexCoord() {
        return null;
    }
    public int getWidth() {
        return 0;
    }
    public int getHeight() {
        return 0;
    }
    public void setSize(int p0, int p1) {
    }
    public int getAngle() {
        return 0;
    }
    public void setAngle(int p0) {
    }
    public int getParam() {
        return 0;
    }
    public void setParam(int p0) {
    }
}
