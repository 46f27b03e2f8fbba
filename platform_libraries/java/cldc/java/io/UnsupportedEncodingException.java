package java.io;

public class UnsupportedEncodingException extends java.io.IOException {
    public UnsupportedEncodingException() { }
    public UnsupportedEncodingException(java.lang.String a0) { }
}
