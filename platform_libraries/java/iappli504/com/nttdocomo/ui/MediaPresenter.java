package com.nttdocomo.ui;

public interface MediaPresenter {
    public abstract void setData(com.nttdocomo.ui.MediaData a0);
    public abstract com.nttdocomo.ui.MediaResource getMediaResource();
    public abstract void play();
    public abstract void stop();
    public abstract void setAttribute(int a0, int a1);
    public abstract void setMediaListener(com.nttdocomo.ui.MediaListener a0);
}
