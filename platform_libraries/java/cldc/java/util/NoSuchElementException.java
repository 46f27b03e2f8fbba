package java.util;

public class NoSuchElementException extends java.lang.RuntimeException {
    public NoSuchElementException() { }
    public NoSuchElementException(java.lang.String a0) { }
}
