package java.lang;

public class IllegalThreadStateException extends java.lang.IllegalArgumentException {
    public IllegalThreadStateException() { }
    public IllegalThreadStateException(java.lang.String a0) { }
}
