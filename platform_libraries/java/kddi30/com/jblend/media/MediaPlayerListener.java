// KDDI Phase 3 library stub
package com.jblend.media;

public interface MediaPlayerListener {
    public abstract void playerStateChanged(com.jblend.media.MediaPlayer p0);
    public abstract void playerRepeated(com.jblend.media.MediaPlayer p0);
}
