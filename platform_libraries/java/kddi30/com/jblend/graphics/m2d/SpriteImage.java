// KDDI Phase 3 library stub
package com.jblend.graphics.m2d;

public class SpriteImage {
    public SpriteImage(byte[] p0) {
    }
    public SpriteImage(java.lang.String p0) throws java.io.IOException {
    }
}
