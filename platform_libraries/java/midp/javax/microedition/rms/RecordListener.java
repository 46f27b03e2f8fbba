// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.rms;

public interface RecordListener {
    public abstract void recordAdded(javax.microedition.rms.RecordStore p0, int p1);
    public abstract void recordChanged(javax.microedition.rms.RecordStore p0, int p1);
    public abstract void recordDeleted(javax.microedition.rms.RecordStore p0, int p1);
}
