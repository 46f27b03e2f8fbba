package java.lang;

public class InterruptedException extends java.lang.Exception {
    public InterruptedException() { }
    public InterruptedException(java.lang.String a0) { }
}
