// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.rms;

public class RecordStoreFullException extends javax.microedition.rms.RecordStoreException {
    public RecordStoreFullException(java.lang.String p0) {
    }
    public RecordStoreFullException() {
    }
}
