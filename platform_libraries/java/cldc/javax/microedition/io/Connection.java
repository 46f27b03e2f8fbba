package javax.microedition.io;

public interface Connection {
    public abstract void close() throws java.io.IOException;
}
