package t;

// A constructor that branches before its superclass constructor call: the frame at the
// branch target gives this the class type, where the JDK's verifier expects it
// uninitialised.
public class Known {
    private final String name;

    Known(int k) {
        this(k > 0 ? "positive" : "other");
    }

    Known(String name) { this.name = name; }

    public String toString() { return name; }
}
