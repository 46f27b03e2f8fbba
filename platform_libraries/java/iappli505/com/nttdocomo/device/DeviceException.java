package com.nttdocomo.device;

public class DeviceException extends java.lang.RuntimeException {
    public static final int UNDEFINED = 0;
    public static final int ILLEGAL_STATE = 1;
    public static final int NO_RESOURCES = 2;
    public static final int BUSY_RESOURCE = 3;
    public static final int RACE_CONDITION = 4;
    public DeviceException() { }
    public DeviceException(int a0) { }
    public DeviceException(int a0, java.lang.String a1) { }
    public int getStatus() { return 0; }
}
