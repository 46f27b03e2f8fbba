package com.nttdocomo.system;

public class InterruptedOperationException extends java.lang.Exception {
    public InterruptedOperationException() { }
    public InterruptedOperationException(java.lang.String a0) { }
}
