package javax.microedition.io;

public interface OutputConnection extends javax.microedition.io.Connection {
    public abstract java.io.OutputStream openOutputStream() throws java.io.IOException;
    public abstract java.io.DataOutputStream openDataOutputStream() throws java.io.IOException;
}
