package com.nttdocomo.system;

public final class Bookmark extends java.lang.Object {
    Bookmark() { }
    public static int addEntry(java.lang.String a0, java.lang.String a1) throws com.nttdocomo.system.InterruptedOperationException { return 0; }
}
