// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.rms;

public class RecordStoreFile {
    private com.sun.midp.io.j2me.storage.RandomAccessStream recordStream;
    private java.lang.String myStoragePath;
    public RecordStoreFile(java.lang.String p0, java.lang.String p1) throws java.io.IOException {
    }
    public static java.lang.String getUniqueIdPath(java.lang.String p0, java.lang.String p1) {
        return null;
    }
    public static boolean exists(java.lang.String p0) {
        return false;
    }
    public static boolean deleteFile(java.lang.String p0) {
        return false;
    }
    public void seek(int p0) throws java.io.IOException {
    }
    public void write(byte[] p0) throws java.io.IOException {
    }
    public void write(byte[] p0, int p1, int p2) throws java.io.IOException {
    }
    public void commitWrite() throws java.io.IOException {
    }
    public int read(byte[] p0) throws java.io.IOException {
        return 0;
    }
    public int read(byte[] p0, int p1, int p2) throws java.io.IOException {
        return 0;
    }
    public void close() throws java.io.IOException {
    }
    public void truncate(int p0) throws java.io.IOException {
    }
    public static java.lang.String[] listRecordStores() {
        return null;
    }
    public static void removeRecordStoresForSuite(com.sun.midp.security.SecurityToken p0, java.lang.String p1) {
    }
    public static int spaceAvailable() {
        return 0;
    }
}
