// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.rms;

class RecordEnumerationImpl implements javax.microedition.rms.RecordEnumeration, javax.microedition.rms.RecordListener {
    private javax.microedition.rms.RecordStore recordStore;
    private javax.microedition.rms.RecordFilter filter;
    private javax.microedition.rms.RecordComparator comparator;
    private boolean beObserver;
    private int index;
    private int[] records;
    RecordEnumerationImpl(javax.microedition.rms.RecordStore p0, javax.microedition.rms.RecordFilter p1, javax.microedition.rms.RecordComparator p2, boolean p3) {
    }
    private void checkDestroyed() {
    }
    private void filterAdd(int p0) {
    }
    private void quickSort(int[] p0, int p1, int p2, javax.microedition.rms.RecordComparator p3) {
    }
    public synchronized void recordAdded(javax.microedition.rms.RecordStore p0, int p1) {
    }
    public synchronized void recordChanged(javax.microedition.rms.RecordStore p0, int p1) {
    }
    public synchronized void recordDeleted(javax.microedition.rms.RecordStore p0, int p1) {
    }
    public int numRecords() {
        return 0;
    }
    public byte[] nextRecord() throws javax.microedition.rms.InvalidRecordIDException, javax.microedition.rms.RecordStoreNotOpenException, javax.microedition.rms.RecordStoreException {
        return null;
    }
    public int nextRecordId() throws javax.microedition.rms.InvalidRecordIDException {
        return 0;
    }
    public byte[] previousRecord() throws javax.microedition.rms.InvalidRecordIDException, javax.microedition.rms.RecordStoreNotOpenException, javax.microedition.rms.RecordStoreException {
        return null;
    }
    public int previousRecordId() throws javax.microedition.rms.InvalidRecordIDException {
        return 0;
    }
    public boolean hasNextElement() {
        return false;
    }
    public boolean hasPreviousElement() {
        return false;
    }
    public void reset() {
    }
    public void rebuild() {
    }
    public void keepUpdated(boolean p0) {
    }
    public boolean isKeptUpdated() {
        return false;
    }
    public void destroy() {
    }
}
