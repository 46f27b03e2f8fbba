// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.rms;

public interface RecordEnumeration {
    public abstract int numRecords();
    public abstract byte[] nextRecord() throws javax.microedition.rms.InvalidRecordIDException, javax.microedition.rms.RecordStoreNotOpenException, javax.microedition.rms.RecordStoreException;
    public abstract int nextRecordId() throws javax.microedition.rms.InvalidRecordIDException;
    public abstract byte[] previousRecord() throws javax.microedition.rms.InvalidRecordIDException, javax.microedition.rms.RecordStoreNotOpenException, javax.microedition.rms.RecordStoreException;
    public abstract int previousRecordId() throws javax.microedition.rms.InvalidRecordIDException;
    public abstract boolean hasNextElement();
    public abstract boolean hasPreviousElement();
    public abstract void reset();
    public abstract void rebuild();
    public abstract void keepUpdated(boolean p0);
    public abstract boolean isKeptUpdated();
    public abstract void destroy();
}
