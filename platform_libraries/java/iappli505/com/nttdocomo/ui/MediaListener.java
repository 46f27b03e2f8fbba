package com.nttdocomo.ui;

public interface MediaListener extends com.nttdocomo.util.EventListener {
    public abstract void mediaAction(com.nttdocomo.ui.MediaPresenter a0, int a1, int a2);
}
