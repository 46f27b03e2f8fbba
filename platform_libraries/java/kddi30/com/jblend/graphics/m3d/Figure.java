// KDDI Phase 3 library stub
package com.jblend.graphics.m3d;

public class Figure extends com.jblend.graphics.m3d.ObjectBase {
    public Figure(byte[] p0) {
    }
    public Figure(java.lang.String p0) throws java.io.IOException {
    }
    public com.jblend.graphics.m3d.ObjectBase duplicate() {
        return null;
    }
    public int getNumPattern() {
        return 0;
    }
    public void setPattern(int p0) {
    }
    public void setActionTable(com.jblend.graphics.m3d.ActionTable p0) {
    }
    public com.jblend.graphics.m3d.ActionTable getActionTable() {
        return null;
    }
    public void setActionIndex(int p0) {
    }
    public void setActionFrame(int p0) {
    }
}
