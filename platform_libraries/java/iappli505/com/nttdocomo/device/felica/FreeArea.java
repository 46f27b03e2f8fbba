package com.nttdocomo.device.felica;

public final class FreeArea extends java.lang.Object {
    FreeArea() { }
    public byte[] read() throws com.nttdocomo.device.felica.FelicaException, java.io.IOException { return null; }
    public byte[] read(int[] a0) throws com.nttdocomo.device.felica.FelicaException, java.io.IOException { return null; }
    public void write(byte[] a0) throws com.nttdocomo.device.felica.FelicaException, java.io.IOException { }
    public void write(int[] a0, byte[] a1) throws com.nttdocomo.device.felica.FelicaException, java.io.IOException { }
    public boolean isReset() { return false; }
    public void setReset(boolean a0) { }
}
