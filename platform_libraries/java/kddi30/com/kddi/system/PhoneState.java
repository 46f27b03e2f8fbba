// KDDI Phase 3 library stub
package com.kddi.system;

public class PhoneState {
    PhoneState() {
    }
    public static final int NORMAL_MODE = 1;
    public static final int SLEEP_MODE = 2;
    public static final int FLIP_OPEN = 3;
    public static final int FLIP_CLOSE = 4;
    public static com.kddi.system.PhoneState getInstance() {
        return null;
    }
    public int getOperationMode() {
        return 0;
    }
    public void setOperationMode(int p0) {
    }
    public int getFlipState() {
        return 0;
    }
    public void setOperationModeListener(com.kddi.system.OperationModeListener p0) {
    }
    public void setFlipStateListener(com.kddi.system.FlipStateListener p0) {
    }
}
