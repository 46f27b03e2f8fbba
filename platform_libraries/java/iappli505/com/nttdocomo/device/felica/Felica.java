package com.nttdocomo.device.felica;

public final class Felica extends java.lang.Object {
    Felica() { }
    public static void open() throws com.nttdocomo.device.felica.FelicaException { }
    public static void close() throws com.nttdocomo.device.felica.FelicaException { }
    public static com.nttdocomo.device.felica.OnlineFelica getOnlineFelica() { return null; }
    public static com.nttdocomo.device.felica.OfflineFelica getOfflineFelica(int a0, int a1) throws com.nttdocomo.device.felica.FelicaException, java.io.IOException { return null; }
    public static void activate() { }
    public static com.nttdocomo.device.felica.FreeArea getFreeArea() { return null; }
    public static int[] getLockedNodeList() { return null; }
    public static void inactivate() { }
    public static void reset() { }
    public static void turnOffRFPower() { }
}
