package com.nttdocomo.ui;

public final class MediaManager extends java.lang.Object {
    MediaManager() { }
    public static final com.nttdocomo.ui.MediaData getData(java.lang.String a0) { return null; }
    public static final com.nttdocomo.ui.MediaImage getImage(java.lang.String a0) { return null; }
    public static final com.nttdocomo.ui.MediaSound getSound(java.lang.String a0) { return null; }
    public static com.nttdocomo.ui.MediaData getData(byte[] a0) { return null; }
    public static com.nttdocomo.ui.MediaData getData(java.io.InputStream a0) { return null; }
    public static com.nttdocomo.ui.MediaImage getImage(byte[] a0) { return null; }
    public static com.nttdocomo.ui.MediaImage getImage(java.io.InputStream a0) { return null; }
    public static com.nttdocomo.ui.MediaSound getSound(byte[] a0) { return null; }
    public static com.nttdocomo.ui.MediaSound getSound(java.io.InputStream a0) { return null; }
}
