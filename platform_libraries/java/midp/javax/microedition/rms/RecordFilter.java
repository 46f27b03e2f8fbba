// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.rms;

public interface RecordFilter {
    public abstract boolean matches(byte[] p0);
}
