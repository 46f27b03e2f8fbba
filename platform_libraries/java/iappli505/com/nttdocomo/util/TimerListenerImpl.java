package com.nttdocomo.util;

abstract class TimerListenerImpl extends java.lang.Object implements com.nttdocomo.util.TimerListener {
    TimerListenerImpl() { }
    public abstract void timerExpired(com.nttdocomo.util.Timer a0);
}
