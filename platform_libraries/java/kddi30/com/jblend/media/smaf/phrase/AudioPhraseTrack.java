// KDDI Phase 3 library stub
package com.jblend.media.smaf.phrase;

public class AudioPhraseTrack extends com.jblend.media.smaf.phrase.PhraseTrackBase {
    AudioPhraseTrack() {
    }
    public static final int NO_DATA = 1;
    public static final int READY = 2;
    public static final int PLAYING = 3;
    public static final int PAUSED = 4;
    public static final int DEFAULT_VOLUME = 5;
    public static final int DEFAULT_PANPOT = 6;
    public void setPhrase(com.jblend.media.smaf.phrase.AudioPhrase p0) {
    }
    public com.jblend.media.smaf.phrase.AudioPhrase getPhrase() {
        return null;
    }
    public void removePhrase() {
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
    public int getState() {
        return 0;
    }
    public void setVolume(int p0) {
    }
    public int getVolume() {
        return 0;
    }
    public void setPanpot(int p0) {
    }
    public int getPanpot() {
        return 0;
    }
    public void mute(boolean p0) {
    }
    public boolean isMute() {
        return false;
    }
    public int getID() {
        return 0;
    }
    public void setEventListener(com.jblend.media.smaf.phrase.PhraseTrackListener p0) {
    }
}
