package com.nttdocomo.ui;

public abstract class IApplication extends java.lang.Object {
    public static final int LAUNCH_AS_LAUNCHER = 4;
    public static final int LAUNCH_BROWSER = 1;
    public static final int LAUNCH_IAPPLI = 3;
    public static final int LAUNCH_MAILMENU = 5;
    public static final int LAUNCH_SCHEDULER = 6;
    public static final int LAUNCH_VERSIONUP = 2;
    public static final int LAUNCHED_AFTER_DOWNLOAD = 1;
    public static final int LAUNCHED_AS_CONCIERGE = 3;
    public static final int LAUNCHED_AS_ILET = 9;
    public static final int LAUNCHED_FROM_BROWSER = 5;
    public static final int LAUNCHED_FROM_EXT = 4;
    public static final int LAUNCHED_FROM_IAPPLI = 7;
    public static final int LAUNCHED_FROM_LAUNCHER = 8;
    public static final int LAUNCHED_FROM_LOCATION_IMAGE = 14;
    public static final int LAUNCHED_FROM_LOCATION_INFO = 13;
    public static final int LAUNCHED_FROM_MAILER = 6;
    public static final int LAUNCHED_FROM_MENU = 0;
    public static final int LAUNCHED_FROM_PHONEBOOK = 15;
    public static final int LAUNCHED_FROM_TIMER = 2;
    public static final int LAUNCHED_MSG_RECEIVED = 10;
    public static final int LAUNCHED_MSG_SENT = 11;
    public static final int LAUNCHED_MSG_UNSENT = 12;
    private static java.lang.String LegalStatement;
    private static com.nttdocomo.ui.IApplication currentApp;
    private static final java.lang.Object lockObject = null;
    public IApplication() { }
    public final java.lang.String[] getArgs() { return null; }
    public final native java.lang.String getSourceURL();
    public static final com.nttdocomo.ui.IApplication getCurrentApp() { return null; }
    public abstract void start();
    public void resume() { }
    public final void terminate() { }
    static native void exit(int a0);
    final native java.lang.String getArgs0();
    public final int getLaunchType() { return 0; }
    public final void launch(int a0, java.lang.String[] a1) { }
    public final java.lang.String getParameter(java.lang.String a0) { return null; }
    public final void setLaunchTime(int a0, com.nttdocomo.util.ScheduleDate a1) { }
    public final long getLaunchTime(int a0) { return 0; }
}
