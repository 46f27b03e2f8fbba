package java.lang;

public class ArithmeticException extends java.lang.RuntimeException {
    public ArithmeticException() { }
    public ArithmeticException(java.lang.String a0) { }
}
