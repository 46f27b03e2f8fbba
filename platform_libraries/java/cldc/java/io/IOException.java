package java.io;

public class IOException extends java.lang.Exception {
    public IOException() { }
    public IOException(java.lang.String a0) { }
}
