package com.nttdocomo.ui;

public final class ListBox extends com.nttdocomo.ui.Component implements com.nttdocomo.ui.Interactable {
    public static final int SINGLE_SELECT = 0;
    public static final int RADIO_BUTTON = 1;
    public static final int CHECK_BOX = 2;
    public static final int NUMBERED_LIST = 3;
    public static final int MULTIPLE_SELECT = 4;
    public static final int CHOICE = 5;
    public ListBox(int a0) { }
    public ListBox(int a0, int a1) { }
    public void setItems(java.lang.String[] a0) { }
    public void setItems(com.nttdocomo.lang.XString[] a0) { }
    public void append(java.lang.String a0) { }
    public void append(com.nttdocomo.lang.XString a0) { }
    public void deselect(int a0) { }
    public java.lang.String getItem(int a0) { return null; }
    public int getItemCount() { return 0; }
    public int getSelectedIndex() { return 0; }
    public com.nttdocomo.lang.XString getXItem(int a0) { return null; }
    public boolean isIndexSelected(int a0) { return false; }
    public void removeAll() { }
    public void requestFocus() { }
    public void select(int a0) { }
    public void setEnabled(boolean a0) { }
}
