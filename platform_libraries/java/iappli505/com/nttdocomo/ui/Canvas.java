package com.nttdocomo.ui;

public abstract class Canvas extends com.nttdocomo.ui.Frame {
    public static final int IME_COMMITTED = 0;
    public static final int IME_CANCELED = 1;
    public Canvas() { }
    public com.nttdocomo.ui.Graphics getGraphics() { return null; }
    public abstract void paint(com.nttdocomo.ui.Graphics a0);
    public void repaint() { }
    public void repaint(int a0, int a1, int a2, int a3) { }
    public void processEvent(int a0, int a1) { }
    public int getKeypadState() { return 0; }
    public int getKeypadState(int a0) { return 0; }
    public void imeOn(java.lang.String a0, int a1, int a2) { }
    public void imeOn(java.lang.String a0, int a1, int a2, int a3) { }
    public void processIMEEvent(int a0, java.lang.String a1) { }
}
