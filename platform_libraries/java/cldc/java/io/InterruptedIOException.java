package java.io;

public class InterruptedIOException extends java.io.IOException {
    public int bytesTransferred;
    public InterruptedIOException() { }
    public InterruptedIOException(java.lang.String a0) { }
}
