package com.nttdocomo.ui;

public abstract class IApplication extends java.lang.Object {
    public static final int LAUNCH_BROWSER = 1;
    public static final int LAUNCHED_AFTER_DOWNLOAD = 1;
    public static final int LAUNCHED_AS_CONCIERGE = 3;
    public static final int LAUNCHED_FROM_BROWSER = 5;
    public static final int LAUNCHED_FROM_EXT = 4;
    public static final int LAUNCHED_FROM_LOCATION_IMAGE = 14;
    public static final int LAUNCHED_FROM_LOCATION_INFO = 13;
    public static final int LAUNCHED_FROM_MAILER = 6;
    public static final int LAUNCHED_FROM_MENU = 0;
    public static final int LAUNCHED_FROM_PHONEBOOK = 15;
    public static final int LAUNCHED_FROM_TIMER = 2;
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
}
