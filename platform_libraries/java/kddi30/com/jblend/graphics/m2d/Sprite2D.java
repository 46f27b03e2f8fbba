// KDDI Phase 3 library stub
package com.jblend.graphics.m2d;

public class Sprite2D {
    public Sprite2D(com.jblend.graphics.m2d.SpriteImage p0, int p1, int p2, int p3, int p4) {
    }
    public com.jblend.graphics.m2d.SpriteImage getImage() {
        return null;
    }
    public void setMapRect(int p0, int p1, int p2, int p3) {
    }
    public int getMapX() {
        return 0;
    }
    public int getMapY() {
        return 0;
    }
    public int getMapWidth() {
        return 0;
    }
    public int getMapHeight() {
        return 0;
    }
    public void setPosition(int p0, int p1) {
    }
    public int getX() {
        return 0;
    }
    public int getY() {
        return 0;
    }
    public void setRevers(boolean p0, boolean p1) {
    }
    public void setScale(int p0) {
    }
    public int getScale() {
        return 0;
    }
    public void setAngle(int p0) {
    }
    public int getAngle() {
        return 0;
    }
    public void setAlpha(int p0) {
    }
    public int getAlpha() {
        return 0;
    }
    public void setFocus(int p0) {
    }
    public int getFocus() {
        return 0;
    }
    public void setMosaic(int p0) {
    }
    public int getMosaic() {
        return 0;
    }
}
