package com.nttdocomo.ui;

public class PhoneSystem extends java.lang.Object {
    public static final int ATTR_BACKLIGHT_OFF = 0;
    public static final int ATTR_BACKLIGHT_ON = 1;
    public static final int ATTR_FOLDING_CLOSE = 0;
    public static final int ATTR_FOLDING_OPEN = 1;
    public static final int ATTR_MAIL_AT_CENTER = 2;
    public static final int ATTR_MAIL_NONE = 0;
    public static final int ATTR_MAIL_RECEIVED = 1;
    public static final int ATTR_MESSAGE_AT_CENTER = 2;
    public static final int ATTR_MESSAGE_NONE = 0;
    public static final int ATTR_MESSAGE_RECEIVED = 1;
    public static int ATTR_SERVICEAREA_INSIDE;
    public static int ATTR_SERVICEAREA_OUTSIDE;
    public static final int ATTR_VIBRATOR_OFF = 0;
    public static final int ATTR_VIBRATOR_ON = 1;
    public static final int DEV_BACKLIGHT = 0;
    public static final int DEV_FOLDING = 2;
    public static final int DEV_MAILBOX = 3;
    public static int DEV_MANNER;
    public static final int DEV_VIBRATOR = 1;
    public static final int SOUND_INFO = 0;
    public static final int SOUND_WARNING = 1;
    public static final int SOUND_ERROR = 2;
    public static final int SOUND_ALARM = 3;
    public static final int SOUND_CONFIRM = 4;
    PhoneSystem() { }
    public static final void setAttribute(int a0, int a1) { }
    public static final void playSound(int a0) { }
}
