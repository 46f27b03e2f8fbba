// KDDI Phase 2.5 library stub
package com.kddi.media;

public abstract class MediaPlayer implements com.kddi.media.MediaPlayerInterface {
    protected static final int INVALID_PLAYER = 1;
    protected int _id;
    protected com.kddi.media.MediaResource _resource;
    protected com.kddi.media.MediaEventListener _listener;
    protected int _volume;
    protected int _tempo;
    protected int _pitch;
    protected com.kddi.media.MediaPlayerBox _box;
    protected MediaPlayer(com.kddi.media.MediaResource p0, com.kddi.media.MediaPlayerBox p1) {
    }
    public void setResource(com.kddi.media.MediaResource p0) {
    }
    public void unsetResource(com.kddi.media.MediaResource p0) {
    }
    public com.kddi.media.MediaResource getResource() {
        return null;
    }
    public void addMediaEventListener(com.kddi.media.MediaEventListener p0) {
    }
    public void removeMediaEventListener(com.kddi.media.MediaEventListener p0) {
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
    public void setAttribute(int p0, int p1) {
    }
    public int getAttribute(int p0) {
        return 0;
    }
    public static boolean canPlay(java.lang.String p0) {
        return false;
    }
    protected abstract void dispose();
    protected abstract boolean disposePlayer();
    public int getPitch() {
        return 0;
    }
    public int getTempo() {
        return 0;
    }
    public int getVolume() {
        return 0;
    }
    public void hide() {
    }
    protected final void notifyEvent(com.kddi.media.MediaPlayer p0, int p1, int p2) {
    }
    protected void paint(javax.microedition.lcdui.Graphics p0) {
    }
    public void setPitch(int p0) {
    }
    public void setTempo(int p0) {
    }
    public void setVolume(int p0) {
    }
    public void show() {
    }
    protected final void validateId() {
    }

    protected abstract static class EventWatcher implements java.lang.Runnable {
        protected java.util.Vector _players;
        protected EventWatcher() {
        }
        public void run() {
        }
        protected void add(com.kddi.media.MediaPlayer p0) {
        }
        protected int remove(com.kddi.media.MediaPlayer p0) {
            return 0;
        }
        protected abstract void deliverEvent(com.kddi.media.MediaPlayer.MediaPlayerEvent p0);
        protected abstract boolean fetchEvent(com.kddi.media.MediaPlayer.MediaPlayerEvent p0);
        protected void dispose() {
        }
        protected boolean isDisposing() {
            return false;
        }
        protected java.util.Vector getPlayers() {
            return null;
        }
    }

    protected static class MediaPlayerEvent {
        protected MediaPlayerEvent() {
        }
    }
}
