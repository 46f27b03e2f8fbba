package errors;

public class AppException extends Exception {
    private final int code;

    public AppException(String message, int code) {
        super(message);
        this.code = code;
    }

    public int code() {
        return code;
    }
}
