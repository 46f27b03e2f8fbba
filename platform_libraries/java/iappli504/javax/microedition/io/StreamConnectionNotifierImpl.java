package javax.microedition.io;

abstract class StreamConnectionNotifierImpl extends java.lang.Object implements javax.microedition.io.StreamConnectionNotifier {
    StreamConnectionNotifierImpl() { }
    public abstract javax.microedition.io.StreamConnection acceptAndOpen() throws java.io.IOException;
    public abstract void close() throws java.io.IOException;
}
