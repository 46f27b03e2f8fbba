package com.nttdocomo.ui;

public abstract class MApplication extends com.nttdocomo.ui.IApplication {
    public static final int MODE_CHANGED_EVENT = 1;
    public static final int WAKEUP_TIMER_EVENT = 2;
    public static final int CLOCK_TICK_EVENT = 3;
    public static final int FOLD_CHANGED_EVENT = 4;
    public MApplication() { }
    public void processSystemEvent(int a0, int a1) { }
    public final void sleep() { }
    public final void setWakeupTimer(int a0) { }
    public final int getWakeupTimer() { return 0; }
    public final void resetWakeupTimer() { }
    public final void setClockTick(boolean a0) { }
    public final void deactivate() { }
}
