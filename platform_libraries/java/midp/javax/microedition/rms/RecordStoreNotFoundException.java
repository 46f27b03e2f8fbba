// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.rms;

public class RecordStoreNotFoundException extends javax.microedition.rms.RecordStoreException {
    public RecordStoreNotFoundException(java.lang.String p0) {
    }
    public RecordStoreNotFoundException() {
    }
}
