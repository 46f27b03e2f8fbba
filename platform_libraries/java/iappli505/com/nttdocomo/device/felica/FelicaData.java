package com.nttdocomo.device.felica;

public abstract class FelicaData extends java.lang.Object {
    public static final int TYPE_DIRECT_DATA = 0;
    public static final int TYPE_PURSE_CASHBACK_DATA = 1;
    public static final int TYPE_PURSE_DECREMENT_DATA = 2;
    public static final int TYPE_PURSE_DIRECT_DATA = 3;
    FelicaData() { }
    public final int getDataType() { return 0; }
}
