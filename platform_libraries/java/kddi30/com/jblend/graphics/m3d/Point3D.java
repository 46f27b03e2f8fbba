// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public class Point3D {
    public Point3D() {
    }
    public Point3D(int p0, int p1, int p2) {
    }
    public void set(int p0, int p1, int p2) {
    }
    public int[] get() {
        return null;
    }
    public int getX() {
        return 0;
    }
    public int getY() {
        return 0;
    }
    public int getZ() {
        return 0;
    }
    public void setX(int p0) {
    }
    public void setY(int p0) {
    }
    public void setZ(int p0) {
    }
}
