package com.nttdocomo.ui;

public final class Dialog extends com.nttdocomo.ui.Frame {
    public static final int DIALOG_INFO = 0;
    public static final int DIALOG_WARNING = 1;
    public static final int DIALOG_ERROR = 2;
    public static final int DIALOG_YESNO = 3;
    public static final int DIALOG_YESNOCANCEL = 4;
    public static final int BUTTON_OK = 1;
    public static final int BUTTON_CANCEL = 2;
    public static final int BUTTON_YES = 4;
    public static final int BUTTON_NO = 8;
    public Dialog(int a0, java.lang.String a1) { }
    public void setBackground(int a0) { }
    public void setText(java.lang.String a0) { }
    public int show() { return 0; }
    public void setSoftLabel(int a0, java.lang.String a1) { }
    public void setFont(com.nttdocomo.ui.Font a0) { }
}
