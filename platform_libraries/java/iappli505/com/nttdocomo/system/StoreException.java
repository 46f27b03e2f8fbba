package com.nttdocomo.system;

public class StoreException extends java.lang.Exception {
    public static final int UNDEFINED = 0;
    public static final int STORE_FULL = 1;
    public static final int NOT_FOUND = 2;
    public StoreException() { }
    public StoreException(int a0) { }
    public StoreException(int a0, java.lang.String a1) { }
    public int getStatus() { return 0; }
}
