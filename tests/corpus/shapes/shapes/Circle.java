package shapes;

public class Circle extends Shape implements Named {
    private final int radius;

    public Circle(int radius) {
        super("circle");
        this.radius = radius;
    }

    public long area100() {
        return (long) Math.abs(radius) * radius * 314159 / 1000;
    }

    public int sides() {
        return 0;
    }

    public String label() {
        return "r=" + radius;
    }
}
