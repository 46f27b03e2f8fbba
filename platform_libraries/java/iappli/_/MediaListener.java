package _;

abstract class MediaListener extends java.lang.Object implements com.nttdocomo.ui.MediaListener {
    MediaListener() { }
    public abstract void mediaAction(com.nttdocomo.ui.MediaPresenter a0, int a1, int a2);
}
