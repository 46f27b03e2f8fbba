// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.rms;

public class RecordStoreNotOpenException extends javax.microedition.rms.RecordStoreException {
    public RecordStoreNotOpenException(java.lang.String p0) {
    }
    public RecordStoreNotOpenException() {
    }
}
