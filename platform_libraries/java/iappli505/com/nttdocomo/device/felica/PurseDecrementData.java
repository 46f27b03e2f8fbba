package com.nttdocomo.device.felica;

public final class PurseDecrementData extends com.nttdocomo.device.felica.PurseData {
    public PurseDecrementData(long a0, int a1) { }
    public void setDecrementData(long a0) { }
    public long getDecrementData() { return 0; }
}
