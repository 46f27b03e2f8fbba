package com.nttdocomo.device.felica;

public final class PurseCashbackData extends com.nttdocomo.device.felica.PurseData {
    public PurseCashbackData(long a0, int a1) { }
    public void setCashbackData(long a0) { }
    public long getCashbackData() { return 0; }
}
