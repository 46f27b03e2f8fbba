package com.nttdocomo.device.felica;

public abstract class PurseData extends com.nttdocomo.device.felica.FelicaData {
    PurseData() { }
    public int getExecID() { return 0; }
    public void setExecID(int a0) { }
}
