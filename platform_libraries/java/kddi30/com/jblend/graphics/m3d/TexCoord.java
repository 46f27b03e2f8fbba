// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public class TexCoord {
    public TexCoord() {
    }
    public TexCoord(int p0, int p1) {
    }
    public void set(int p0, int p1) {
    }
    public int[] get() {
        return null;
    }
    public int getU() {
        return 0;
    }
    public int getV() {
        return 0;
    }
    public void setU(int p0) {
    }
    public void setV(int p0) {
    }
}
