package java.lang;

public class IllegalMonitorStateException extends java.lang.RuntimeException {
    public IllegalMonitorStateException() { }
    public IllegalMonitorStateException(java.lang.String a0) { }
}
