package java.lang;

public class ArrayIndexOutOfBoundsException extends java.lang.IndexOutOfBoundsException {
    public ArrayIndexOutOfBoundsException() { }
    public ArrayIndexOutOfBoundsException(int a0) { }
    public ArrayIndexOutOfBoundsException(java.lang.String a0) { }
}
