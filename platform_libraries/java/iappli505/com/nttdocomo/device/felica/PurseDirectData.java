package com.nttdocomo.device.felica;

public final class PurseDirectData extends com.nttdocomo.device.felica.PurseData {
    public PurseDirectData(long a0, long a1, byte[] a2, int a3) { }
    public long getPurseData() { return 0; }
    public void setPurseData(long a0) { }
    public void setCashbackData(long a0) { }
    public long getCashbackData() { return 0; }
    public byte[] getUserData() { return null; }
    public void setUserData(byte[] a0) { }
}
