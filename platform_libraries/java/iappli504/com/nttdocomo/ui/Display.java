package com.nttdocomo.ui;

public class Display extends java.lang.Object {
    public static final int KEY_PRESSED_EVENT = 0;
    public static final int KEY_RELEASED_EVENT = 1;
    public static final int RESUME_VM_EVENT = 4;
    public static final int RESET_VM_EVENT = 5;
    public static final int KEY_0 = 0;
    public static final int KEY_1 = 1;
    public static final int KEY_2 = 2;
    public static final int KEY_3 = 3;
    public static final int KEY_4 = 4;
    public static final int KEY_5 = 5;
    public static final int KEY_6 = 6;
    public static final int KEY_7 = 7;
    public static final int KEY_8 = 8;
    public static final int KEY_9 = 9;
    public static final int KEY_ASTERISK = 10;
    public static final int KEY_DOWN = 19;
    public static final int KEY_GPS = 42;
    public static final int KEY_IAPP = 24;
    public static final int KEY_LEFT = 16;
    public static final int KEY_LOWER_LEFT = 29;
    public static final int KEY_LOWER_RIGHT = 28;
    public static final int KEY_PAGE_DOWN = 31;
    public static final int KEY_PAGE_UP = 30;
    public static final int KEY_POUND = 11;
    public static final int KEY_RIGHT = 18;
    public static final int KEY_SELECT = 20;
    public static final int KEY_SOFT1 = 21;
    public static final int KEY_SOFT2 = 22;
    public static final int KEY_UP = 17;
    public static final int KEY_UPPER_LEFT = 26;
    public static final int KEY_UPPER_RIGHT = 27;
    public static final int KEY_VOICE = 39;
    protected static final int MAX_OPTION_KEY = 63;
    protected static final int MAX_VENDOR_EVENT = 127;
    protected static int MAX_VENDOR_KEY;
    public static final int MEDIA_EVENT = 8;
    protected static final int MIN_OPTION_KEY = 26;
    protected static final int MIN_VENDOR_EVENT = 64;
    protected static int MIN_VENDOR_KEY;
    public static final int POINTER_MOVED_EVENT = 64;
    public static final int TIMER_EXPIRED_EVENT = 7;
    public static final int UPDATE_VM_EVENT = 6;
    protected Display() { }
    public static com.nttdocomo.ui.Frame getCurrent() { return null; }
    public static int getHeight() { return 0; }
    public static int getWidth() { return 0; }
    public static boolean isColor() { return false; }
    public static int numColors() { return 0; }
    public static void setCurrent(com.nttdocomo.ui.Frame a0) { }
}
