// KDDI Phase 3 library stub
package com.jblend.media.smaf.phrase;

public interface PhraseTrackListener {
    public abstract void eventOccurred(int p0);
}
