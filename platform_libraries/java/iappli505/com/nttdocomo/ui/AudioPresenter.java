package com.nttdocomo.ui;

public class AudioPresenter extends java.lang.Object implements com.nttdocomo.ui.MediaPresenter {
    public static final int ATTR_SYNC_OFF = 0;
    public static final int ATTR_SYNC_ON = 1;
    public static final int AUDIO_COMPLETE = 3;
    public static final int AUDIO_PAUSED = 5;
    public static final int AUDIO_PLAYING = 1;
    public static final int AUDIO_RESTARTED = 6;
    public static final int AUDIO_STOPPED = 2;
    public static final int AUDIO_SYNC = 4;
    public static final int CHANGE_TEMPO = 5;
    public static final int MAX_OPTION_ATTR = 255;
    public static final int MAX_PRIORITY = 10;
    protected static final int MAX_VENDOR_ATTR = 127;
    protected static final int MAX_VENDOR_AUDIO_EVENT = 127;
    public static final int MIN_OPTION_ATTR = 128;
    public static final int MIN_PRIORITY = 1;
    protected static final int MIN_VENDOR_ATTR = 64;
    protected static final int MIN_VENDOR_AUDIO_EVENT = 64;
    public static final int NORM_PRIORITY = 5;
    public static final int PRIORITY = 1;
    public static final int SET_VOLUME = 4;
    public static final int SYNC_MODE = 2;
    public static final int TRANSPOSE_KEY = 3;
    protected AudioPresenter() { }
    public static com.nttdocomo.ui.AudioPresenter getAudioPresenter() { return null; }
    public static com.nttdocomo.ui.AudioPresenter getAudioPresenter(int a0) { return null; }
    public int getCurrentTime() { return 0; }
    public com.nttdocomo.ui.MediaResource getMediaResource() { return null; }
    public void pause() { }
    public void play() { }
    public void play(int a0) { }
    public void stop() { }
    public void setData(com.nttdocomo.ui.MediaData a0) { }
    public void setSound(com.nttdocomo.ui.MediaSound a0) { }
    public void setAttribute(int a0, int a1) { }
    public void setMediaListener(com.nttdocomo.ui.MediaListener a0) { }
}
