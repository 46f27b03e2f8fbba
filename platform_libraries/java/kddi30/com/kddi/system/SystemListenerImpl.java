// KDDI Phase 3 library stub
package com.kddi.system;

abstract class SystemListenerImpl implements com.kddi.system.FlipStateListener, com.kddi.system.OperationModeListener {
    SystemListenerImpl() {
    }
    public abstract void flipStateChanged(int p0);
    public abstract void wokenUp();
}
