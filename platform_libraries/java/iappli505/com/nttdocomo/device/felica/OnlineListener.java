package com.nttdocomo.device.felica;

public interface OnlineListener extends com.nttdocomo.util.EventListener {
    public static final int TYPE_UNEXPECTED_ERROR = 32768;
    public static final int TYPE_INTERRUPTED_ERROR = 32769;
    public abstract byte[] deviceOperationRequest(int a0, java.lang.String a1, byte[] a2);
    public abstract void onlineError(int a0, java.lang.String a1);
    public abstract void onlineFinished(int a0);
}
