package com.nttdocomo.util;

public class Phone extends java.lang.Object {
    public static final java.lang.String TERMINAL_ID = "terminal-id";
    public static final java.lang.String USER_ID = "user-id";
    Phone() { }
    public static final void call(java.lang.String a0) { }
    public static final java.lang.String getProperty(java.lang.String a0) { return null; }
}
