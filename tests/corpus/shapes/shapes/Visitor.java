package shapes;

public interface Visitor {
    void visit(Shape s);
}
