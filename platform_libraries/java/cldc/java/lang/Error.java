package java.lang;

public class Error extends java.lang.Throwable {
    public Error() { }
    public Error(java.lang.String a0) { }
}
