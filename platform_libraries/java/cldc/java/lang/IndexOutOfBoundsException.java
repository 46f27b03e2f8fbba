package java.lang;

public class IndexOutOfBoundsException extends java.lang.RuntimeException {
    public IndexOutOfBoundsException() { }
    public IndexOutOfBoundsException(java.lang.String a0) { }
}
