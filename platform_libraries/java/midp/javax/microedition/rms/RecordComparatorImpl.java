// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.rms;

class RecordComparatorImpl implements javax.microedition.rms.RecordComparator {
    RecordComparatorImpl() {
    }
    public int compare(byte[] p0, byte[] p1) {
        return 0;
    }
}
