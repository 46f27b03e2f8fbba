package com.nttdocomo.system;

public final class ImageStore extends java.lang.Object {
    ImageStore() { }
    public static com.nttdocomo.system.ImageStore selectEntry() throws com.nttdocomo.system.InterruptedOperationException { return null; }
    public static com.nttdocomo.system.ImageStore getEntry(int a0) throws com.nttdocomo.system.StoreException { return null; }
    public static int[] getEntryIds(int a0) throws com.nttdocomo.system.StoreException { return null; }
    public static int addEntry(com.nttdocomo.ui.MediaImage a0) { return 0; }
    public static int[] addEntry(com.nttdocomo.ui.MediaImage[] a0) { return null; }
    public static int addEntry(com.nttdocomo.ui.MediaImage a0, boolean a1) { return 0; }
    public int getId() { return 0; }
    public com.nttdocomo.ui.MediaImage getImage() { return null; }
    public java.io.InputStream getInputStream() { return null; }
}
