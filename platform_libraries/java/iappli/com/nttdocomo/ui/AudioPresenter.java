package com.nttdocomo.ui;

public class AudioPresenter extends java.lang.Object implements com.nttdocomo.ui.MediaPresenter {
    public static final int AUDIO_PLAYING = 1;
    public static final int AUDIO_STOPPED = 2;
    public static final int AUDIO_COMPLETE = 3;
    protected AudioPresenter() { }
    public static com.nttdocomo.ui.AudioPresenter getAudioPresenter() { return null; }
    public com.nttdocomo.ui.MediaResource getMediaResource() { return null; }
    public void play() { }
    public void stop() { }
    public void setData(com.nttdocomo.ui.MediaData a0) { }
    public void setSound(com.nttdocomo.ui.MediaSound a0) { }
    public void setAttribute(int a0, int a1) { }
    public void setMediaListener(com.nttdocomo.ui.MediaListener a0) { }
}
