// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.rms;

public class RecordStore {
    public static void deleteRecordStore(java.lang.String p0) throws javax.microedition.rms.RecordStoreException, javax.microedition.rms.RecordStoreNotFoundException {
    }
    public static javax.microedition.rms.RecordStore openRecordStore(java.lang.String p0, boolean p1) throws javax.microedition.rms.RecordStoreException, javax.microedition.rms.RecordStoreFullException, javax.microedition.rms.RecordStoreNotFoundException {
        return null;
    }
    public void closeRecordStore() throws javax.microedition.rms.RecordStoreNotOpenException, javax.microedition.rms.RecordStoreException {
    }
    public static java.lang.String[] listRecordStores() {
        return null;
    }
    public java.lang.String getName() throws javax.microedition.rms.RecordStoreNotOpenException {
        return null;
    }
    public int getVersion() throws javax.microedition.rms.RecordStoreNotOpenException {
        return 0;
    }
    public int getNumRecords() throws javax.microedition.rms.RecordStoreNotOpenException {
        return 0;
    }
    public int getSize() throws javax.microedition.rms.RecordStoreNotOpenException {
        return 0;
    }
    public int getSizeAvailable() throws javax.microedition.rms.RecordStoreNotOpenException {
        return 0;
    }
    public long getLastModified() throws javax.microedition.rms.RecordStoreNotOpenException {
        return 0L;
    }
    public void addRecordListener(javax.microedition.rms.RecordListener p0) {
    }
    public void removeRecordListener(javax.microedition.rms.RecordListener p0) {
    }
    public int getNextRecordID() throws javax.microedition.rms.RecordStoreNotOpenException, javax.microedition.rms.RecordStoreException {
        return 0;
    }
    public int addRecord(byte[] p0, int p1, int p2) throws javax.microedition.rms.RecordStoreNotOpenException, javax.microedition.rms.RecordStoreException, javax.microedition.rms.RecordStoreFullException {
        return 0;
    }
    public void deleteRecord(int p0) throws javax.microedition.rms.RecordStoreNotOpenException, javax.microedition.rms.InvalidRecordIDException, javax.microedition.rms.RecordStoreException {
    }
    public int getRecordSize(int p0) throws javax.microedition.rms.RecordStoreNotOpenException, javax.microedition.rms.InvalidRecordIDException, javax.microedition.rms.RecordStoreException {
        return 0;
    }
    public int getRecord(int p0, byte[] p1, int p2) throws javax.microedition.rms.RecordStoreNotOpenException, javax.microedition.rms.InvalidRecordIDException, javax.microedition.rms.RecordStoreException {
        return 0;
    }
    public byte[] getRecord(int p0) throws javax.microedition.rms.RecordStoreNotOpenException, javax.microedition.rms.InvalidRecordIDException, javax.microedition.rms.RecordStoreException {
        return null;
    }
    public void setRecord(int p0, byte[] p1, int p2, int p3) throws javax.microedition.rms.RecordStoreNotOpenException, javax.microedition.rms.InvalidRecordIDException, javax.microedition.rms.RecordStoreException, javax.microedition.rms.RecordStoreFullException {
    }
    public javax.microedition.rms.RecordEnumeration enumerateRecords(javax.microedition.rms.RecordFilter p0, javax.microedition.rms.RecordComparator p1, boolean p2) throws javax.microedition.rms.RecordStoreNotOpenException {
        return null;
    }
    private RecordStore() {
    }
    private static java.util.Vector dbCache;
    private static final java.lang.Object dbCacheLock = null;
    private java.lang.String recordStoreName;
    private int opencount;
    private com.sun.midp.rms.RecordStoreFile dbraf;
    java.lang.Object rsLock;
    private java.util.Vector recordListener;
    private javax.microedition.rms.RecordStore.RecordHeaderCache recHeadCache;
    private javax.microedition.rms.RecordStore.RecordHeader findRecord(int p0, boolean p1) throws javax.microedition.rms.InvalidRecordIDException, java.io.IOException {
        return null;
    }
    int[] getRecordIDs() {
        return null;
    }
    private void notifyRecordAddedListeners(int p0) {
    }
    private void notifyRecordChangedListeners(int p0) {
    }
    private void notifyRecordDeletedListeners(int p0) {
    }
    private void checkOpen() throws javax.microedition.rms.RecordStoreNotOpenException {
    }

    static class RecordHeader {
        int offset;
        int id;
        int nextOffset;
        int blockSize;
        int dataLenOrNextFree;
        RecordHeader(javax.microedition.rms.RecordStore p0) {
        }
        RecordHeader(javax.microedition.rms.RecordStore p0, int p1, int p2, int p3, int p4, int p5) {
        }
        void load() throws java.io.IOException {
        }
        void store() throws java.io.IOException {
        }
        int read(byte[] p0, int p1) throws java.io.IOException {
            return 0;
        }
        void write(byte[] p0, int p1, int p2, int p3) throws java.io.IOException {
        }
    }

    static class RecordHeaderCache {
        private javax.microedition.rms.RecordStore.RecordHeader[] mCache;
        RecordHeaderCache(int p0) {
        }
        javax.microedition.rms.RecordStore.RecordHeader get(int p0) {
            return null;
        }
        void insert(javax.microedition.rms.RecordStore.RecordHeader p0) {
        }
        void invalidate(int p0) {
        }
    }
}
