// KDDI Phase 3 library stub
package com.jblend.media.smaf.phrase;

public class PhrasePlayer {
    PhrasePlayer() {
    }
    protected int trackCount;
    protected int audioTrackCount;
    public static com.jblend.media.smaf.phrase.PhrasePlayer getPlayer() {
        return null;
    }
    public void disposePlayer() {
    }
    public com.jblend.media.smaf.phrase.PhraseTrack getTrack() {
        return null;
    }
    public com.jblend.media.smaf.phrase.AudioPhraseTrack getAudioTrack() {
        return null;
    }
    public int getTrackCount() {
        return 0;
    }
    public int getAudioTrackCount() {
        return 0;
    }
    public com.jblend.media.smaf.phrase.PhraseTrack getTrack(int p0) {
        return null;
    }
    public com.jblend.media.smaf.phrase.AudioPhraseTrack getAudioTrack(int p0) {
        return null;
    }
    public void disposeTrack(com.jblend.media.smaf.phrase.PhraseTrack p0) {
    }
    public void disposeAudioTrack(com.jblend.media.smaf.phrase.AudioPhraseTrack p0) {
    }
    public void kill() {
    }
    public void pause() {
    }
    public void resume() {
    }
}
