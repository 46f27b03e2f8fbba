package com.nttdocomo.device;

public class IrRemoteControlFrame extends java.lang.Object {
    public static final int COUNT_INFINITE = 0;
    public IrRemoteControlFrame() { }
    public void setFrameData(long a0, int a1, long a2, int a3) { }
    public void setFrameData(byte[] a0, int a1) { }
    public void setRepeatCount(int a0) { }
    public void setFrameDuration(int a0) { }
    public void setStartHighDuration(int a0) { }
    public void setStartLowDuration(int a0) { }
    public void setStopHighDuration(int a0) { }
}
