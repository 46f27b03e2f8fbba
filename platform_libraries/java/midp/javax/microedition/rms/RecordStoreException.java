// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.rms;

public class RecordStoreException extends java.lang.Exception {
    public RecordStoreException(java.lang.String p0) {
    }
    public RecordStoreException() {
    }
}
