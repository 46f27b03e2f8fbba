package shapes;

public class Square extends Rect implements Named {
    public Square(int side) {
        super("square", side, side);
    }

    public String name() {
        return "sq-" + super.name();
    }

    public String label() {
        return "side " + w;
    }
}
