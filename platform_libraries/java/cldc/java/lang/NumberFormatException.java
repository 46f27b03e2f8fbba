package java.lang;

public class NumberFormatException extends java.lang.IllegalArgumentException {
    public NumberFormatException() { }
    public NumberFormatException(java.lang.String a0) { }
}
