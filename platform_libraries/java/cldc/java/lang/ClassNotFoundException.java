package java.lang;

public class ClassNotFoundException extends java.lang.Exception {
    public ClassNotFoundException() { }
    public ClassNotFoundException(java.lang.String a0) { }
}
