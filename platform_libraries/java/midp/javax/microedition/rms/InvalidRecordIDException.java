// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.rms;

public class InvalidRecordIDException extends javax.microedition.rms.RecordStoreException {
    public InvalidRecordIDException(java.lang.String p0) {
    }
    public InvalidRecordIDException() {
    }
}
