package com.nttdocomo.device.felica;

public final class ReadParameters extends com.nttdocomo.device.felica.OfflineParameters {
    public ReadParameters() { }
    public int add(int a0, int a1) { return 0; }
}
