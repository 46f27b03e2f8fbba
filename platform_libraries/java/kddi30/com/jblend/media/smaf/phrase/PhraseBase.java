// KDDI Phase 3 library stub
package com.jblend.media.smaf.phrase;

public abstract class PhraseBase {
    PhraseBase() {
    }
}
