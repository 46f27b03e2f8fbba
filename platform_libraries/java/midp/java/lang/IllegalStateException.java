// MIDP 1.0 library stub shared by the KDDI targets
package java.lang;

public class IllegalStateException extends java.lang.RuntimeException {
    public IllegalStateException() {
    }
    public IllegalStateException(java.lang.String p0) {
    }
}
