// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public class CommandList {
    public static final int PRIMITIVE_POINTS = 1;
    public static final int PRIMITIVE_LINES = 2;
    public static final int PRIMITIVE_TRIANGLES = 3;
    public static final int PRIMITIVE_QUADS = 4;
    public static final int POINT_SPRITES = 5;
    public static final int NORMAL_NONE = 6;
    public static final int NORMAL_PER_FACE = 7;
    public static final int NORMAL_PER_VERTEX = 8;
    public static final int COLOR_NONE = 9;
    public static final int COLOR_PER_COMMAND = 10;
    public static final int COLOR_PER_FACE = 11;
    public static final int COLOR_PER_VERTEX = 12;
    public static final int TEXTURE_COORD_NONE = 13;
    public static final int TEXTURE_COORD_PER_VERTEX = 14;
    public static final int POINT_SPRITE_PER_COMMAND = 15;
    public static final int POINT_SPRITE_PER_VERTEX = 16;
    public static final int POINT_SPRITE_FLAG_LOCAL_SIZE = 17;
    public static final int POINT_SPRITE_FLAG_PIXEL_SIZE = 18;
    public static final int POINT_SPRITE_FLAG_PERSPECTIVE = 19;
    public static final int POINT_SPRITE_FLAG_NO_PERSPECTIVE = 20;
    public static final int BLEND_NORMAL = 21;
    public static final int BLEND_HALF = 22;
    public static final int BLEND_ADD = 23;
    public static final int BLEND_SUB = 24;
    public static final int COLOR_KEY = 25;
    public static final int LIGHTING = 26;
    public static final int SPHERE_MAP = 27;
    public static final int TOON_SHADER = 28;
    public static final int TRANSPARENT = 29;
    public static final int VERSION_1 = 30;
    public static final int END = 31;
    public static final int NOP = 32;
    public static final int ATTRIBUTE = 33;
    public static final int CLIP_RECT = 34;
    public static final int SCREEN_CENTER = 35;
    public static final int TEXTURE_INDEX = 36;
    public static final int VIEW_TRANS_INDEX = 37;
    public static final int PARALLEL_SCALE = 38;
    public static final int PARALLEL_WH = 39;
    public static final int PERSPECTIVE_FOV = 40;
    public static final int PERSPECTIVE_WH = 41;
    public static final int AMBIENT_LIGHT = 42;
    public static final int DIRECTION_LIGHT = 43;
    public static final int TOON_PARAM = 44;
    public CommandList(int[] p0) {
    }
    public void setTexture(com.jblend.graphics.m3d.Texture[] p0) {
    }
    public com.jblend.graphics.m3d.Texture[] getTexture() {
        return null;
    }
    public void setViewTrans(com.jblend.graphics.m3d.AffineTrans3D[] p0) {
    }
    public com.jblend.graphics.m3d.AffineTrans3D[] getViewTrans() {
        return null;
    }
}
