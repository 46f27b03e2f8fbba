// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.rms;

public interface RecordComparator {
    public static final int EQUIVALENT = 0;
    public static final int FOLLOWS = 1;
    public static final int PRECEDES = -1;
    public abstract int compare(byte[] p0, byte[] p1);
}
