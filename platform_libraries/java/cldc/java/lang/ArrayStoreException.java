package java.lang;

public class ArrayStoreException extends java.lang.RuntimeException {
    public ArrayStoreException() { }
    public ArrayStoreException(java.lang.String a0) { }
}
