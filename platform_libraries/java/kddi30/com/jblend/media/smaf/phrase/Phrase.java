// KDDI Phase 3 library stub
package com.jblend.media.smaf.phrase;

public class Phrase extends com.jblend.media.smaf.phrase.PhraseBase {
    public Phrase(java.lang.String p0) throws java.io.IOException {
    }
    public Phrase(byte[] p0) {
    }
    public int getSize() {
        return 0;
    }
    public int getUseTracks() {
        return 0;
    }
}
