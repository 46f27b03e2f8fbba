package javax.microedition.io;

public interface StreamConnection extends javax.microedition.io.InputConnection, javax.microedition.io.OutputConnection {
}
