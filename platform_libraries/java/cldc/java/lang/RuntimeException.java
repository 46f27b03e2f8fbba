package java.lang;

public class RuntimeException extends java.lang.Exception {
    public RuntimeException() { }
    public RuntimeException(java.lang.String a0) { }
}
