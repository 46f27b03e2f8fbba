// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public class Vector3D extends com.jblend.graphics.m3d.Point3D {
    public Vector3D() {
    }
    public Vector3D(int p0, int p1, int p2) {
    }
    public Vector3D(com.jblend.graphics.m3d.Point3D p0, com.jblend.graphics.m3d.Point3D p1) {
    }
    public void normalize() {
    }
    public int dot(com.jblend.graphics.m3d.Vector3D p0) {
        return 0;
    }
    public static int dot(com.jblend.graphics.m3d.Vector3D p0, com.jblend.graphics.m3d.Vector3D p1) {
        return 0;
    }
    public void cross(com.jblend.graphics.m3d.Vector3D p0) {
    }
    public void cross(com.jblend.graphics.m3d.Vector3D p0, com.jblend.graphics.m3d.Vector3D p1) {
    }
}
