package com.nttdocomo.ui;

abstract class MediaListenerImpl extends java.lang.Object implements com.nttdocomo.ui.MediaListener {
    MediaListenerImpl() { }
    public abstract void mediaAction(com.nttdocomo.ui.MediaPresenter a0, int a1, int a2);
}
