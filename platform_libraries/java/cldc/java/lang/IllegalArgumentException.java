package java.lang;

public class IllegalArgumentException extends java.lang.RuntimeException {
    public IllegalArgumentException() { }
    public IllegalArgumentException(java.lang.String a0) { }
}
