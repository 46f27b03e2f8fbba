// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public class Lights {
    public Lights() {
    }
    public void setAmbientLight(int p0) {
    }
    public void setDirectionLight(com.jblend.graphics.m3d.Vector3D p0, int p1) {
    }
}
