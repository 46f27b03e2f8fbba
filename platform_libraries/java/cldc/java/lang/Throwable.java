package java.lang;

public class Throwable extends java.lang.Object {
    private java.lang.String detailMessage;
    private transient java.lang.Object backtrace;
    public Throwable() { }
    public Throwable(java.lang.String a0) { }
    public java.lang.String getMessage() { return null; }
    public java.lang.String toString() { return null; }
    public void printStackTrace() { }
}
