// KDDI Phase 2.5 library stub
package com.kddi.media;

public interface MediaEventListener {
    public abstract void stateChanged(com.kddi.media.MediaPlayerBox p0, int p1, int p2);
}
