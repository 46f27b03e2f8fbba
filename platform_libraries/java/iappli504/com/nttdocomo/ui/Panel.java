package com.nttdocomo.ui;

public class Panel extends com.nttdocomo.ui.Frame {
    public Panel() { }
    public void setBackground(int a0) { }
    public void setTitle(java.lang.String a0) { }
    public void add(com.nttdocomo.ui.Component a0) { }
    public void setComponentListener(com.nttdocomo.ui.ComponentListener a0) { }
    public void setSoftKeyListener(com.nttdocomo.ui.SoftKeyListener a0) { }
    public void setKeyListener(com.nttdocomo.ui.KeyListener a0) { }
    public void setFocusManager(com.nttdocomo.ui.FocusManager a0) { }
    public com.nttdocomo.ui.FocusManager getFocusManager() { return null; }
    public void setLayoutManager(com.nttdocomo.ui.LayoutManager a0) { }
}
