package com.nttdocomo.device.felica;

public abstract class OfflineParameters extends java.lang.Object {
    OfflineParameters() { }
    public final int getSize() { return 0; }
    public int getMaxSize() { return 0; }
    public void remove(int a0) { }
    public final void removeAll() { }
}
