// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public class Camera {
    public static final int PARALLEL_PROJECTION = 1;
    public static final int PERSPECTIVE_PROJECTION = 2;
    public Camera(int p0) {
    }
    public int getProjectionPolicy() {
        return 0;
    }
    public void setViewTransform(com.jblend.graphics.m3d.AffineTrans3D p0) {
    }
    public com.jblend.graphics.m3d.AffineTrans3D getViewTransform() {
        return null;
    }
    public void setParallelWH(int p0, int p1) {
    }
    public void setParallelScale(int p0, int p1) {
    }
    public void setPerspectiveFOV(int p0, int p1, int p2) {
    }
    public void setPerspectiveWH(int p0, int p1, int p2, int p3) {
    }
}
