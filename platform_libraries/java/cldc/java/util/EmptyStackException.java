package java.util;

public class EmptyStackException extends java.lang.RuntimeException {
    public EmptyStackException() { }
}
