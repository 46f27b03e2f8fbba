package javax.microedition.io;

public interface StreamConnectionNotifier extends javax.microedition.io.Connection {
    public abstract javax.microedition.io.StreamConnection acceptAndOpen() throws java.io.IOException;
}
