// KDDI Phase 3 library stub
package com.jblend.media.smaf;

public interface SmafDataTag {
    public static final int SMAF_TAG_MELODY_A = 1;
    public static final int SMAF_TAG_MELODY_B = 2;
    public static final int SMAF_TAG_ENDING = 3;
    public static final int SMAF_TAG_INTRO = 4;
    public static final int SMAF_TAG_INTERLUDE = 5;
    public static final int SMAF_TAG_CLIMAX = 6;
    public static final int SMAF_TAG_REFRAIN = 7;
}
