package com.nttdocomo.device.felica;

public final class OnlineFelica extends java.lang.Object {
    public static final int DEVICE_ID_FELICA = 1;
    public static final int DEVICE_ID_DISPLAY = 2;
    OnlineFelica() { }
    public void setOnlineListener(com.nttdocomo.device.felica.OnlineListener a0) { }
    public int addDevice(java.lang.String a0, java.lang.String a1) { return 0; }
    public java.lang.String getDeviceName(int a0) { return null; }
    public java.lang.String getDeviceType(int a0) { return null; }
    public int getDeviceID(java.lang.String a0, java.lang.String a1) { return 0; }
    public void clearDeviceList() { }
    public void start(java.lang.String a0) throws com.nttdocomo.io.ConnectionException, javax.microedition.io.ConnectionNotFoundException { }
    public void stop() { }
}
