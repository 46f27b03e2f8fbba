package java.lang;

public class StringIndexOutOfBoundsException extends java.lang.IndexOutOfBoundsException {
    public StringIndexOutOfBoundsException() { }
    public StringIndexOutOfBoundsException(java.lang.String a0) { }
    public StringIndexOutOfBoundsException(int a0) { }
}
