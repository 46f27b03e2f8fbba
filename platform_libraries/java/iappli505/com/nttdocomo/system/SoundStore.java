package com.nttdocomo.system;

public final class SoundStore extends java.lang.Object {
    SoundStore() { }
    public static int addEntry(com.nttdocomo.ui.MediaSound a0) throws com.nttdocomo.system.InterruptedOperationException { return 0; }
}
