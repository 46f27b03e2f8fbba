package java.lang;

public class NegativeArraySizeException extends java.lang.RuntimeException {
    public NegativeArraySizeException() { }
    public NegativeArraySizeException(java.lang.String a0) { }
}
