package java.lang;

public class IllegalAccessException extends java.lang.Exception {
    public IllegalAccessException() { }
    public IllegalAccessException(java.lang.String a0) { }
}
