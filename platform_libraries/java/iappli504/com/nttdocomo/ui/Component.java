package com.nttdocomo.ui;

public abstract class Component extends java.lang.Object {
    public Component() { }
    public void setVisible(boolean a0) { }
    public void setBackground(int a0) { }
    public void setForeground(int a0) { }
    public void setLocation(int a0, int a1) { }
    public void setSize(int a0, int a1) { }
    public int getX() { return 0; }
    public int getY() { return 0; }
    public final int getWidth() { return 0; }
    public final int getHeight() { return 0; }
}
