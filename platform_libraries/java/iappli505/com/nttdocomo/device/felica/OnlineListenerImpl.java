package com.nttdocomo.device.felica;

abstract class OnlineListenerImpl extends java.lang.Object implements com.nttdocomo.device.felica.OnlineListener {
    OnlineListenerImpl() { }
    public abstract byte[] deviceOperationRequest(int a0, java.lang.String a1, byte[] a2);
    public abstract void onlineError(int a0, java.lang.String a1);
    public abstract void onlineFinished(int a0);
}
