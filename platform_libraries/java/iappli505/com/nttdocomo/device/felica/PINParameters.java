package com.nttdocomo.device.felica;

public abstract class PINParameters extends com.nttdocomo.device.felica.OfflineParameters {
    PINParameters() { }
}
