package java.lang;

public class NullPointerException extends java.lang.RuntimeException {
    public NullPointerException() { }
    public NullPointerException(java.lang.String a0) { }
}
