package com.nttdocomo.device.felica;

public final class ChangePINParameters extends com.nttdocomo.device.felica.PINParameters {
    public ChangePINParameters() { }
    public int add(int a0, long a1, long a2) { return 0; }
}
