// KDDI Phase 3 library stub
package com.jblend.media.smaf.phrase;

public class AudioPhrase extends com.jblend.media.smaf.phrase.PhraseBase {
    public AudioPhrase(java.lang.String p0) throws java.io.IOException {
    }
    public AudioPhrase(byte[] p0) {
    }
    public int getSize() {
        return 0;
    }
    public int getUseTracks() {
        return 0;
    }
}
