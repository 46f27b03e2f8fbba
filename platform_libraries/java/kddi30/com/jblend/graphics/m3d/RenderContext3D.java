// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public class RenderContext3D {
    public RenderContext3D() {
    }
    public void setClipRect(int p0, int p1, int p2, int p3) {
    }
    public void setScreenCenter(int p0, int p1) {
    }
    public void setCamera(com.jblend.graphics.m3d.Camera p0) {
    }
    public void setLight(com.jblend.graphics.m3d.Lights p0) {
    }
    public void setToonParam(int p0, int p1, int p2) {
    }
    public void setSphereTexture(com.jblend.graphics.m3d.Texture p0) {
    }
    public void setLighting(boolean p0) {
    }
    public void setSphereMap(boolean p0) {
    }
    public void setToonShading(boolean p0) {
    }
    public void setTransparent(boolean p0) {
    }
    public boolean isLighting() {
        return false;
    }
    public boolean isSphereMap() {
        return false;
    }
    public boolean isToonShading() {
        return false;
    }
    public boolean isTransparent() {
        return false;
    }
}
