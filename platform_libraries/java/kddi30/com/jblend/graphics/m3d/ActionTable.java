// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public class ActionTable {
    public ActionTable(byte[] p0) {
    }
    public ActionTable(java.lang.String p0) throws java.io.IOException {
    }
    public int getNumActions() {
        return 0;
    }
    public int getNumFrames(int p0) {
        return 0;
    }
}
