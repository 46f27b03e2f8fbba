package errors;

public class Fatal extends AppException {
    public Fatal(String message) {
        super(message, 99);
    }
}
