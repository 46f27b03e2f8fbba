package java.lang;

public class InstantiationException extends java.lang.Exception {
    public InstantiationException() { }
    public InstantiationException(java.lang.String a0) { }
}
