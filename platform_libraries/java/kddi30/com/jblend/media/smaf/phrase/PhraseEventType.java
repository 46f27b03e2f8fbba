// KDDI Phase 3 library stub
package com.jblend.media.smaf.phrase;

public interface PhraseEventType {
    public static final int EV_END = 1;
    public static final int EV_LOOP = 2;
    public static final int EV_PAUSE = 3;
    public static final int EV_USER_0 = 4;
    public static final int EV_USER_1 = 5;
    public static final int EV_USER_2 = 6;
    public static final int EV_USER_3 = 7;
    public static final int EV_USER_4 = 8;
    public static final int EV_USER_5 = 9;
    public static final int EV_USER_6 = 10;
    public static final int EV_USER_7 = 11;
    public static final int EV_USER_8 = 12;
    public static final int EV_USER_9 = 13;
    public static final int EV_USER_10 = 14;
    public static final int EV_USER_11 = 15;
    public static final int EV_USER_12 = 16;
    public static final int EV_USER_13 = 17;
    public static final int EV_USER_14 = 18;
    public static final int EV_USER_15 = 19;
}
