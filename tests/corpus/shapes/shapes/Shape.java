package shapes;

public abstract class Shape {
    private static int instances;
    protected final String name;

    protected Shape(String name) {
        this.name = name;
        instances++;
    }

    public static int count() {
        return instances;
    }

    public String name() {
        return name;
    }

    // The area times 100, rounded down.
    public abstract long area100();

    public abstract int sides();

    public void accept(Visitor v) {
        v.visit(this);
    }
}
