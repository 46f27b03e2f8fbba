package java.io;

public class EOFException extends java.io.IOException {
    public EOFException() { }
    public EOFException(java.lang.String a0) { }
}
