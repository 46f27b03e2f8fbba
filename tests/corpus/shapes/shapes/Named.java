package shapes;

public interface Named {
    String KIND = "named";

    String label();
}
