// KDDI Phase 3 library stub
package com.jblend.media;

public abstract class MediaPlayer {
    public static final int NO_DATA = 1;
    public static final int READY = 2;
    public static final int PLAYING = 3;
    public static final int PAUSED = 4;
    public static final int ERROR = 5;
    protected static final int REAL_WIDTH = 6;
    protected static final int REAL_HEIGHT = 7;
    public MediaPlayer() {
    }
    public abstract void setData(com.jblend.media.MediaData p0);
    public abstract void play();
    public abstract void play(boolean p0);
    public abstract void play(int p0);
    public abstract void stop();
    public abstract void pause();
    public abstract void resume();
    public abstract int getState();
    public abstract void addMediaPlayerListener(com.jblend.media.MediaPlayerListener p0);
    public abstract void removeMediaPlayerListener(com.jblend.media.MediaPlayerListener p0);
    protected static void addNativeMediaEventDispatcher(com.jblend.io.j2me.events.NativeMediaEventDispatcher p0) {
    }
}
