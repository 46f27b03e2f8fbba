// KDDI Phase 3 library stub
package com.jblend.media;

abstract class MediaPlayerListenerImpl implements com.jblend.media.MediaPlayerListener {
    MediaPlayerListenerImpl() {
    }
    public abstract void playerStateChanged(com.jblend.media.MediaPlayer p0);
    public abstract void playerRepeated(com.jblend.media.MediaPlayer p0);
}
