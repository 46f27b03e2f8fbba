package com.nttdocomo.ui;

public abstract class Frame extends java.lang.Object {
    public static final int SOFT_KEY_1 = 0;
    public static final int SOFT_KEY_2 = 1;
    public Frame() { }
    public final int getWidth() { return 0; }
    public final int getHeight() { return 0; }
    public void setBackground(int a0) { }
    public void setSoftLabel(int a0, java.lang.String a1) { }
}
