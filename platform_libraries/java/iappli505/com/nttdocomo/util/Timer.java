package com.nttdocomo.util;

public final class Timer extends java.lang.Object implements com.nttdocomo.util.TimeKeeper {
    public Timer() { }
    public int getResolution() { return 0; }
    public void start() { }
    public void stop() { }
    public void dispose() { }
    public void setRepeat(boolean a0) { }
    public void setTime(int a0) { }
    public void setListener(com.nttdocomo.util.TimerListener a0) { }
}
