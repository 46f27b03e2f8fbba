// KDDI Phase 2.5 library stub
package com.kddi.media;

public class MediaResource {
    public MediaResource(java.lang.String p0) throws java.io.IOException {
    }
    public MediaResource(byte[] p0, java.lang.String p1) {
    }
    public void dispose() {
    }
    public com.kddi.media.MediaPlayerBox[] getPlayer() {
        return null;
    }
    public java.lang.String getType() {
        return null;
    }
    public java.lang.String toString() {
        return null;
    }
}
