package com.nttdocomo.util;

public interface TimerListener extends com.nttdocomo.util.EventListener {
    public abstract void timerExpired(com.nttdocomo.util.Timer a0);
}
