// KDDI Phase 3 library stub
package com.jblend.media.smaf.phrase;

abstract class PhraseTrackListenerImpl implements com.jblend.media.smaf.phrase.PhraseEventType, com.jblend.media.smaf.phrase.PhraseTrackListener {
    PhraseTrackListenerImpl() {
    }
    public abstract void eventOccurred(int p0);
}
