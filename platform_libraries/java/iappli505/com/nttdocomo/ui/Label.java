package com.nttdocomo.ui;

public final class Label extends com.nttdocomo.ui.Component {
    public static final int LEFT = 0;
    public static final int CENTER = 1;
    public static final int RIGHT = 2;
    public Label() { }
    public Label(java.lang.String a0) { }
    public Label(java.lang.String a0, int a1) { }
    public Label(com.nttdocomo.lang.XString a0) { }
    public Label(com.nttdocomo.lang.XString a0, int a1) { }
    public void setText(java.lang.String a0) { }
    public void setText(com.nttdocomo.lang.XString a0) { }
    public void setAlignment(int a0) { }
}
