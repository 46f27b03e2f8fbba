package com.nttdocomo.device.felica;

public final class EnablePINParameters extends com.nttdocomo.device.felica.PINParameters {
    public EnablePINParameters() { }
    public int add(int a0, long a1, boolean a2) { return 0; }
}
