package javax.microedition.io;

public interface ContentConnection extends javax.microedition.io.StreamConnection {
    public abstract java.lang.String getType();
    public abstract java.lang.String getEncoding();
    public abstract long getLength();
}
