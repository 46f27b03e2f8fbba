package java.lang;

public class SecurityException extends java.lang.RuntimeException {
    public SecurityException() { }
    public SecurityException(java.lang.String a0) { }
}
