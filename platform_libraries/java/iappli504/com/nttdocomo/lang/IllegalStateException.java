package com.nttdocomo.lang;

public class IllegalStateException extends java.lang.RuntimeException {
    public IllegalStateException() { }
    public IllegalStateException(java.lang.String a0) { }
}
