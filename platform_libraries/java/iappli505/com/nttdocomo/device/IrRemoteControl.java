package com.nttdocomo.device;

public class IrRemoteControl extends java.lang.Object {
    public static final int PATTERN_HL = 0;
    public static final int PATTERN_LH = 1;
    protected IrRemoteControl() { }
    public static com.nttdocomo.device.IrRemoteControl getIrRemoteControl() { return null; }
    public void send(int a0, com.nttdocomo.device.IrRemoteControlFrame[] a1, int a2) { }
    public void send(int a0, com.nttdocomo.device.IrRemoteControlFrame[] a1) { }
    public void stop() { }
    public void setCarrier(int a0, int a1) { }
    public void setCode0(int a0, int a1, int a2) { }
    public void setCode1(int a0, int a1, int a2) { }
}
