package com.nttdocomo.ui;

public class VisualPresenter extends com.nttdocomo.ui.Component implements com.nttdocomo.ui.MediaPresenter {
    public static final int IMAGE_XPOS = 1;
    public static final int IMAGE_YPOS = 2;
    protected static final int MAX_VENDOR_ATTR = 127;
    protected static final int MAX_VENDOR_VISUAL_EVENT = 127;
    protected static final int MIN_VENDOR_ATTR = 64;
    protected static final int MIN_VENDOR_VISUAL_EVENT = 64;
    public static final int VISUAL_COMPLETE = 3;
    public static final int VISUAL_PLAYING = 1;
    public static final int VISUAL_STOPPED = 2;
    public VisualPresenter() { }
    public com.nttdocomo.ui.MediaResource getMediaResource() { return null; }
    public void play() { }
    public void setAttribute(int a0, int a1) { }
    public void setData(com.nttdocomo.ui.MediaData a0) { }
    public void setImage(com.nttdocomo.ui.MediaImage a0) { }
    public void setMediaListener(com.nttdocomo.ui.MediaListener a0) { }
    public void stop() { }
}
