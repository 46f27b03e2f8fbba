// KDDI Phase 2.5 library stub
package com.kddi.system;

public class PhoneSystem {
    public static final int NO_SUPPORT = 1;
    public static final int ATTR_ONOFF = 2;
    public static final int ATTR_PATTERN = 3;
    public static final int ATTR_COLOR = 4;
    public static final int DEVICE_OFF = 5;
    public static final int DEVICE_ON = 6;
    public static final int PATTERN1 = 7;
    public static final int PATTERN2 = 8;
    public static final int PATTERN3 = 9;
    public static final int PATTERN4 = 10;
    public static final int PATTERN5 = 11;
    public static final int PATTERN6 = 12;
    public static final int PATTERN7 = 13;
    public static final int PATTERN8 = 14;
    public static final int COLOR_DEFAULT = 15;
    public static final int COLOR_GREEN = 16;
    public static final int COLOR_RED = 17;
    public static final int MAX_TIMEOUT = 18;
    public static final int NONE = 19;
    public static final int LOW = 20;
    public static final int MIDDLE = 21;
    public static final int HIGH = 22;
    public static final int MAX = 23;
    public static final int CHARGING = 24;
    public PhoneSystem() {
    }
    public static void onVibration(int p0, int p1) {
    }
    public static void onVibration(int p0) {
    }
    public static void offVibration() {
    }
    public static int getVibrationStatus(int p0) {
        return 0;
    }
    public static void onIncallLed(int p0, int p1, int p2) {
    }
    public static void onIncallLed(int p0, int p1) {
    }
    public static void offIncallLed() {
    }
    public static int getIncallLedStatus(int p0) {
        return 0;
    }
    public static void onDisplayBacklight() {
    }
    public static void offDisplayBacklight() {
    }
    public static int getDisplayBacklightStatus() {
        return 0;
    }
    public static int getIntensity() {
        return 0;
    }
    public static int getPowerSupply() {
        return 0;
    }
    public static java.lang.String getID() {
        return null;
    }
}
