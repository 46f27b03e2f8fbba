// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public class Texture {
    public Texture(byte[] p0, boolean p1) {
    }
    public Texture(java.lang.String p0, boolean p1) throws java.io.IOException {
    }
    public boolean isSphereTexture() {
        return false;
    }
}
