package com.nttdocomo.ui;

public final class TextBox extends com.nttdocomo.ui.Component implements com.nttdocomo.ui.Interactable {
    public static final int NUMBER = 0;
    public static final int ALPHA = 1;
    public static final int KANA = 2;
    public static final int DISPLAY_ANY = 0;
    public static final int DISPLAY_PASSWORD = 1;
    public TextBox(java.lang.String a0, int a1, int a2, int a3) { }
    public TextBox(com.nttdocomo.lang.XString a0, int a1, int a2, int a3) { }
    public void setText(java.lang.String a0) { }
    public void setText(com.nttdocomo.lang.XString a0) { }
    public java.lang.String getText() { return null; }
    public com.nttdocomo.lang.XString getXText() { return null; }
    public void requestFocus() { }
    public void setEditable(boolean a0) { }
    public void setEnabled(boolean a0) { }
    public void setInputMode(int a0) { }
}
