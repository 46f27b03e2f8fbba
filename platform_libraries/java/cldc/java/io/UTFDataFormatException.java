package java.io;

public class UTFDataFormatException extends java.io.IOException {
    public UTFDataFormatException() { }
    public UTFDataFormatException(java.lang.String a0) { }
}
