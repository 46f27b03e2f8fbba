package com.nttdocomo.ui;

public abstract class IApplication extends java.lang.Object {
    private static java.lang.String LegalStatement;
    private static com.nttdocomo.ui.IApplication currentApp;
    private static final java.lang.Object lockObject = null;
    public IApplication() { }
    static native void exit(int a0);
    public static final com.nttdocomo.ui.IApplication getCurrentApp() { return null; }
    public final native java.lang.String getSourceURL();
    final native java.lang.String getArgs0();
    public abstract void start();
    public final java.lang.String[] getArgs() { return null; }
    public final void terminate() { }
    public void resume() { }
}
