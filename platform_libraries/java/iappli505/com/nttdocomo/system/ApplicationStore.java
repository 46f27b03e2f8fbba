package com.nttdocomo.system;

public final class ApplicationStore extends java.lang.Object {
    ApplicationStore() { }
    public static com.nttdocomo.system.ApplicationStore selectEntry() throws com.nttdocomo.system.InterruptedOperationException { return null; }
    public int getId() { return 0; }
}
