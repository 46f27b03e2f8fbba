package com.nttdocomo.device.felica;

public final class InputPINParameters extends com.nttdocomo.device.felica.PINParameters {
    public InputPINParameters() { }
    public int add(int a0, long a1) { return 0; }
}
