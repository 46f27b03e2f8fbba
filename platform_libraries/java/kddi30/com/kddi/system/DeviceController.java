// KDDI Phase 3 library stub
package com.kddi.system;

public abstract class DeviceController {
    protected static final int baseID = 1;
    protected DeviceController() {
    }
    public static final com.kddi.system.DeviceController getInstance(java.lang.String p0) {
        return null;
    }
    public abstract void setAttribute(int p0, int p1);
    public abstract int getAttribute(int p0);
    protected final void setAttributeNative(int p0, int p1, int p2) {
    }
    protected final int getAttributeNative(int p0, int p1) {
        return 0;
    }
}
