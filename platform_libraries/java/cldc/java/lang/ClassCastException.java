package java.lang;

public class ClassCastException extends java.lang.RuntimeException {
    public ClassCastException() { }
    public ClassCastException(java.lang.String a0) { }
}
