// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public abstract class ObjectBase {
    ObjectBase() {
    }
    public static final int BLEND_NORMAL = 1;
    public static final int BLEND_HALF = 2;
    public static final int BLEND_ADD = 3;
    public static final int BLEND_SUB = 4;
    public void setLighting(boolean p0) {
    }
    public void setSphereMap(boolean p0) {
    }
    public void setColorKey(boolean p0) {
    }
    public void setBlendMode(int p0) {
    }
    public com.jblend.graphics.m3d.ObjectBase duplicate() {
        return null;
    }
    public void setTransform(com.jblend.graphics.m3d.AffineTrans3D p0) {
    }
    public com.jblend.graphics.m3d.AffineTrans3D getTransform() {
        return null;
    }
    public void setTexture(com.jblend.graphics.m3d.Texture p0) {
    }
    public void setTexture(com.jblend.graphics.m3d.Texture[] p0) {
    }
    public com.jblend.graphics.m3d.Texture[] getTexture() {
        return null;
    }
}
