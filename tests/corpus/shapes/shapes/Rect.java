package shapes;

public class Rect extends Shape {
    protected final int w;
    protected final int h;

    public Rect(int w, int h) {
        this("rect", w, h);
    }

    protected Rect(String name, int w, int h) {
        super(name);
        this.w = w;
        this.h = h;
    }

    public int width() {
        return w;
    }

    public int height() {
        return h;
    }

    public long area100() {
        return 100L * w * h;
    }

    public int sides() {
        return 4;
    }
}
