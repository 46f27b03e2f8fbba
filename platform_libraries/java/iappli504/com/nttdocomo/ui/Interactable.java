package com.nttdocomo.ui;

public interface Interactable {
    public abstract void setEnabled(boolean a0);
    public abstract void requestFocus();
}
