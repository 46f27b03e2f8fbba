package com.nttdocomo.device.felica;

public final class DirectData extends com.nttdocomo.device.felica.FelicaData {
    public DirectData(byte[] a0) { }
    public void setBytes(byte[] a0) { }
    public byte[] getBytes() { return null; }
}
