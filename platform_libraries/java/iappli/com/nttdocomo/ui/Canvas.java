package com.nttdocomo.ui;

public abstract class Canvas extends com.nttdocomo.ui.Frame {
    public Canvas() { }
    public com.nttdocomo.ui.Graphics getGraphics() { return null; }
    public int getKeypadState() { return 0; }
    public abstract void paint(com.nttdocomo.ui.Graphics a0);
    public void processEvent(int a0, int a1) { }
    public void repaint() { }
    public void repaint(int a0, int a1, int a2, int a3) { }
}
