// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public class PrimitiveArray extends com.jblend.graphics.m3d.ObjectBase {
    public PrimitiveArray(int p0, int p1, int p2) {
    }
    public PrimitiveArray(com.jblend.graphics.m3d.Primitive[] p0) {
    }
    public com.jblend.graphics.m3d.ObjectBase duplicate() {
        return null;
    }
    public int getType() {
        return 0;
    }
    public int numPrimitive() {
        return 0;
    }
    public int getParam() {
        return 0;
    }
    public int[] getVertexArray() {
        return null;
    }
    public int[] getNormalArray() {
        return null;
    }
    public int[] getColorArray() {
        return null;
    }
    public int[] getTexCoordArray() {
        return null;
    }
}
