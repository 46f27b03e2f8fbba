// KDDI Phase 3 library stub
package com.kddi.media;

abstract class MediaEventListenerImpl implements com.kddi.media.MediaEventListener {
    MediaEventListenerImpl() {
    }
    public abstract void stateChanged(com.kddi.media.MediaPlayerBox p0, int p1, int p2);
}
