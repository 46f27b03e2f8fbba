// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public class Primitive extends com.jblend.graphics.m3d.ObjectBase {
    public static final int TYPE_POINT = 1;
    public static final int TYPE_LINE = 2;
    public static final int TYPE_TRIANGLE = 3;
    public static final int TYPE_QUAD = 4;
    public static final int NORMAL_PER_FACE = 5;
    public static final int NORMAL_PER_VERTEX = 6;
    public static final int COLOR_PER_FACE = 7;
    public static final int COLOR_PER_VERTEX = 8;
    public static final int TEXCOORD_PER_VERTEX = 9;
    public Primitive(int p0, int p1) {
    }
    public com.jblend.graphics.m3d.ObjectBase duplicate() {
        return null;
    }
    public int getType() {
        return 0;
    }
    public int getParam() {
        return 0;
    }
    public com.jblend.graphics.m3d.Point3D[] getVertex() {
        return null;
    }
    public com.jblend.graphics.m3d.Vector3D[] getNormal() {
        return null;
    }
    public int[] getColor() {
        return null;
    }
    public com.jblend.graphics.m3d.TexCoord[] getTexCoord() {
        return null;
    }
}
