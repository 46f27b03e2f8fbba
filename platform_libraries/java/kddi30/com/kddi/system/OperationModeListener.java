// KDDI Phase 3 library stub
package com.kddi.system;

public interface OperationModeListener {
    public abstract void wokenUp();
}
