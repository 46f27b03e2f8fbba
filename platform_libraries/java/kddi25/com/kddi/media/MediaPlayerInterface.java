// KDDI Phase 2.5 library stub
package com.kddi.media;

public interface MediaPlayerInterface {
    public abstract void setResource(com.kddi.media.MediaResource p0);
    public abstract void unsetResource(com.kddi.media.MediaResource p0);
    public abstract com.kddi.media.MediaResource getResource();
    public abstract void addMediaEventListener(com.kddi.media.MediaEventListener p0);
    public abstract void removeMediaEventListener(com.kddi.media.MediaEventListener p0);
    public abstract void play();
    public abstract void play(int p0);
    public abstract void stop();
    public abstract void pause();
    public abstract void resume();
    public abstract void setVolume(int p0);
    public abstract int getVolume();
    public abstract void setPitch(int p0);
    public abstract int getPitch();
    public abstract void setTempo(int p0);
    public abstract int getTempo();
    public abstract void setAttribute(int p0, int p1);
    public abstract int getAttribute(int p0);
    public abstract void show();
    public abstract void hide();
}
