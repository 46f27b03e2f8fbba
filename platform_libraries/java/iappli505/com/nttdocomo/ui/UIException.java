package com.nttdocomo.ui;

public class UIException extends java.lang.RuntimeException {
    public static final int UNDEFINED = 0;
    public static final int ILLEGAL_STATE = 1;
    public static final int NO_RESOURCES = 2;
    public static final int BUSY_RESOURCE = 3;
    public static final int UNSUPPORTED_FORMAT = 4;
    protected static final int STATUS_FIRST = 0;
    protected static final int STATUS_LAST = 63;
    public UIException() { }
    public UIException(int a0) { }
    public UIException(int a0, java.lang.String a1) { }
    public int getStatus() { return 0; }
}
