package com.nttdocomo.lang;

public class UnsupportedOperationException extends java.lang.RuntimeException {
    public UnsupportedOperationException() { }
    public UnsupportedOperationException(java.lang.String a0) { }
}
