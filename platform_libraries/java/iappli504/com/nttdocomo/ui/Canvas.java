package com.nttdocomo.ui;

public abstract class Canvas extends com.nttdocomo.ui.Frame {
    public Canvas() { }
    public com.nttdocomo.ui.Graphics getGraphics() { return null; }
    public abstract void paint(com.nttdocomo.ui.Graphics a0);
    public void repaint() { }
    public void repaint(int a0, int a1, int a2, int a3) { }
    public void processEvent(int a0, int a1) { }
    public int getKeypadState() { return 0; }
}
