import shapes.Circle;
import shapes.Named;
import shapes.Rect;
import shapes.Shape;
import shapes.Square;
import shapes.Visitor;

// Inheritance, interfaces, abstract classes and every kind of nested class, without floating
// point (the corpus keeps floats and doubles to the numbers, constants and collections programs).
public class Main {
    static int created;
    static final String TITLE = "shapes";
    private int serial;
    private final String tag;

    static {
        created = 100;
    }

    {
        serial = ++created;
    }

    Main(String tag) {
        this.tag = tag;
    }

    // An inner class that reads and writes the outer instance's private fields.
    class Counter {
        int count;

        void bump(int by) {
            count += by;
            serial += by;
        }

        String describe() {
            return tag + ":" + count + "/" + serial;
        }
    }

    // A static nested class with its own static state.
    static class Pair {
        static int pairs;
        final Object left;
        final Object right;

        Pair(Object left, Object right) {
            this.left = left;
            this.right = right;
            pairs++;
        }

        public String toString() {
            return "(" + left + ", " + right + ")";
        }
    }

    interface Op {
        int apply(int a, int b);
    }

    static int fold(int[] values, int start, Op op) {
        int acc = start;
        for (int i = 0; i < values.length; i++) acc = op.apply(acc, values[i]);
        return acc;
    }

    String run() {
        Counter c = new Counter();
        c.bump(3);
        c.bump(4);
        return c.describe();
    }

    public static void main(String[] args) {
        System.out.println(TITLE);
        Shape[] all = {new Circle(3), new Rect(2, 5), new Square(4), new Circle(1), new Square(7)};
        long total = 0;
        for (int i = 0; i < all.length; i++) {
            Shape s = all[i];
            System.out.println(s.name() + " area*100=" + s.area100() + " sides=" + s.sides());
            total += s.area100();
            if (s instanceof Rect) {
                Rect r = (Rect) s;
                System.out.println("  rect " + r.width() + "x" + r.height() + (r instanceof Square ? " square" : ""));
            }
            if (s instanceof Named) System.out.println("  named " + ((Named) s).label());
        }
        System.out.println("total " + total);
        System.out.println("count " + Shape.count() + " " + Named.KIND);

        final int[] seen = new int[1];
        Visitor v = new Visitor() {
            public void visit(Shape s) {
                seen[0] += s.sides();
            }
        };
        for (int i = 0; i < all.length; i++) all[i].accept(v);
        System.out.println("sides seen " + seen[0]);

        int[] values = {5, 3, 9, -2, 11};
        System.out.println("sum " + fold(values, 0, new Op() {
            public int apply(int a, int b) {
                return a + b;
            }
        }));
        System.out.println("max " + fold(values, Integer.MIN_VALUE, new Op() {
            public int apply(int a, int b) {
                return a > b ? a : b;
            }
        }));

        class Local implements Op {
            final int scale;

            Local(int scale) {
                this.scale = scale;
            }

            public int apply(int a, int b) {
                return a * scale + b;
            }
        }
        System.out.println("digits " + fold(values, 0, new Local(10)));

        Main m = new Main("m");
        Main n = new Main("n");
        System.out.println(m.run() + " " + n.run() + " " + created);
        Pair p = new Pair(new Pair("a", "b"), new Integer(42));
        System.out.println(p + " pairs=" + Pair.pairs);
        Object o = p.left;
        System.out.println(o instanceof Pair ? "left is a pair" : "left is no pair");
    }
}
