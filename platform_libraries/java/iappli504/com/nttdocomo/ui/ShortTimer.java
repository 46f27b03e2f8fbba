package com.nttdocomo.ui;

public final class ShortTimer extends java.lang.Object implements com.nttdocomo.util.TimeKeeper {
    protected ShortTimer() { }
    public static com.nttdocomo.ui.ShortTimer getShortTimer(com.nttdocomo.ui.Canvas a0, int a1, int a2, boolean a3) { return null; }
    public int getResolution() { return 0; }
    public void start() { }
    public void stop() { }
    public void dispose() { }
}
