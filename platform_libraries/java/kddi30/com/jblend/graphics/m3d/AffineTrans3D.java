// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public class AffineTrans3D {
    public AffineTrans3D() {
    }
    public AffineTrans3D(int[] p0) {
    }
    public AffineTrans3D(int p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7, int p8, int p9, int p10, int p11) {
    }
    public int[] get() {
        return null;
    }
    public void set(int[] p0) {
    }
    public void set(int p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7, int p8, int p9, int p10, int p11) {
    }
    public void setIdentity() {
    }
    public void multiply(com.jblend.graphics.m3d.AffineTrans3D p0) {
    }
    public void multiply(com.jblend.graphics.m3d.AffineTrans3D p0, com.jblend.graphics.m3d.AffineTrans3D p1) {
    }
    public void rotate(com.jblend.graphics.m3d.Vector3D p0, int p1) {
    }
    public void rotate(com.jblend.graphics.m3d.Vector3D p0, com.jblend.graphics.m3d.Point3D p1, int p2) {
    }
    public void scale(int p0) {
    }
    public void scale(int p0, int p1, int p2) {
    }
    public void translate(int p0, int p1, int p2) {
    }
    public void setRotation(com.jblend.graphics.m3d.Vector3D p0, int p1) {
    }
    public void setScale(int p0) {
    }
    public void setScale(int p0, int p1, int p2) {
    }
    public void setTranslation(int p0, int p1, int p2) {
    }
    public com.jblend.graphics.m3d.Point3D transform(com.jblend.graphics.m3d.Point3D p0) {
        return null;
    }
    public void lookAt(com.jblend.graphics.m3d.Point3D p0, com.jblend.graphics.m3d.Vector3D p1, com.jblend.graphics.m3d.Vector3D p2) {
    }
}
