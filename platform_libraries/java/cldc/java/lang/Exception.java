package java.lang;

public class Exception extends java.lang.Throwable {
    public Exception() { }
    public Exception(java.lang.String a0) { }
}
