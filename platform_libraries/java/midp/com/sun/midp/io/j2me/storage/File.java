// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io.j2me.storage;

public class File {
    public static final int STORAGE_NAME_MAX = 64;
    public File() {
    }
    public static java.lang.String getStorageRoot() {
        return null;
    }
    public static java.lang.String unicodeToAsciiFilename(java.lang.String p0) {
        return null;
    }
    public static java.lang.String asciiFilenameToUnicode(java.lang.String p0) {
        return null;
    }
    public static java.util.Vector filenamesThatStartWith(java.lang.String p0) {
        return null;
    }
    public void rename(java.lang.String p0, java.lang.String p1) throws java.io.IOException {
    }
    public static boolean exists(java.lang.String p0) {
        return false;
    }
    public void delete(java.lang.String p0) throws java.io.IOException {
    }
    public long getBytesAvailableForFiles() {
        return 0L;
    }
    private static native java.lang.String initStorageRoot();
    private static native void renameStorage(byte[] p0, int p1, byte[] p2, int p3) throws java.io.IOException;
    private static native boolean storageExists(byte[] p0, int p1);
    private static native void deleteStorage(byte[] p0, int p1) throws java.io.IOException;
    private static native int availableStorage();
}
