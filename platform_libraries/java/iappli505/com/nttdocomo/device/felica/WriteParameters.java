package com.nttdocomo.device.felica;

public final class WriteParameters extends com.nttdocomo.device.felica.OfflineParameters {
    public WriteParameters() { }
    public int add(int a0, int a1, com.nttdocomo.device.felica.FelicaData a2) { return 0; }
}
