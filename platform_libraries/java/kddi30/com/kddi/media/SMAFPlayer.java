// KDDI Phase 3 library stub
package com.kddi.media;

public class SMAFPlayer extends com.kddi.media.MediaPlayer {
    SMAFPlayer() {
        super((com.kddi.media.MediaResource) null, (com.kddi.media.MediaPlayerBox) null);
    }
    public void play() {
    }
    public void play(int p0) {
    }
    public void stop() {
    }
    public void pause() {
    }
    public void resume() {
    }
    public void setTempo(int p0) {
    }
    public int getTempo() {
        return 0;
    }
    public void setPitch(int p0) {
    }
    public int getPitch() {
        return 0;
    }
    public void setVolume(int p0) {
    }
    public int getVolume() {
        return 0;
    }
    public static boolean canPlay(java.lang.String p0) {
        return false;
    }
    protected boolean disposePlayer() {
        return false;
    }
    protected void dispose() {
    }

    protected static class SMAFEventWatcher extends com.kddi.media.MediaPlayer.EventWatcher {
        protected SMAFEventWatcher() {
        }
        protected void deliverEvent(com.kddi.media.MediaPlayer.MediaPlayerEvent p0) {
        }
        protected boolean fetchEvent(com.kddi.media.MediaPlayer.MediaPlayerEvent p0) {
            return false;
        }
    }
}
