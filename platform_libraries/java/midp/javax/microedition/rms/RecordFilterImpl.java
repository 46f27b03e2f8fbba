// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.rms;

class RecordFilterImpl implements javax.microedition.rms.RecordFilter {
    RecordFilterImpl() {
    }
    public boolean matches(byte[] p0) {
        return false;
    }
}
