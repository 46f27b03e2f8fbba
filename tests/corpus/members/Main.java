// What the class merger touches: interfaces and abstract classes, callbacks through Runnable
// and listeners, class initializers with try/catch, fields read through a subclass, fields
// written but never read, methods nothing calls, constructors with arguments.
import java.util.Vector;

interface Listener {
    int LIMIT = 3;
    void changed(String what, int value);
}

interface Shape {
    int area();
    String name();
}

abstract class Base implements Shape {
    protected int width;
    protected String label;
    Object scratch;           // written, never read
    static Object lastMade;   // written, never read

    Base(int width, String label) {
        this.width = width;
        this.label = label;
        this.scratch = label;
        lastMade = this;
    }

    public String name() { return label + "(" + width + ")"; }

    String unusedHelper() { return "never"; }

    static int unusedStatic(int x) { return x * 2; }
}

class Square extends Base {
    Square(int side) { super(side, "square"); }
    public int area() { return width * width; }
}

class Rect extends Base {
    int height;
    Rect(int w, int h) {
        super(w, "rect");
        height = h;
    }
    public int area() { return width * height; }
    // Reads the inherited field through this class (getfield Rect.width under -1.4).
    int doubledWidth() { return this.width * 2; }
}

class Counter implements Runnable, Listener {
    int runs;
    int total;
    Vector seen = new Vector();
    public void run() { runs++; }
    public void changed(String what, int value) {
        total += value;
        if (seen.size() < LIMIT) seen.addElement(what);
    }
}

class Table {
    static int[] squares;
    static String state;
    static int parsed;
    static Object unusedCache;

    static {
        squares = fill(5);
        try {
            parsed = Integer.parseInt("12x");
            state = "parsed";
        } catch (NumberFormatException e) {
            parsed = -1;
            state = "fallback";
        }
        try {
            unusedCache = nothing().toString();
        } catch (NullPointerException e) {
            state = state + "+npe";
        }
    }

    static Object nothing() { return null; }

    static int[] fill(int n) {
        int[] a = new int[n];
        for (int i = 0; i < n; i++) a[i] = i * i;
        return a;
    }

    static int square(int i) { return squares[i]; }
}

class Holder {
    Object kept;
    Object dropped;

    Holder(Object o) {
        try {
            dropped = o;
            kept = o;
        } catch (RuntimeException e) {
            kept = null;
        }
    }
}

public class Main {
    static Vector listeners = new Vector();

    static void fire(String what, int value) {
        for (int i = 0; i < listeners.size(); i++) ((Listener) listeners.elementAt(i)).changed(what, value);
    }

    static void runAll(Runnable[] tasks) {
        for (int i = 0; i < tasks.length; i++) tasks[i].run();
    }

    public static void main(String[] args) {
        Shape[] shapes = {new Square(3), new Rect(2, 5), new Square(4)};
        int sum = 0;
        for (int i = 0; i < shapes.length; i++) {
            sum += shapes[i].area();
            System.out.println(shapes[i].name() + " area " + shapes[i].area());
        }
        System.out.println("sum " + sum);
        Rect r = new Rect(7, 1);
        System.out.println("doubled " + r.doubledWidth() + " width " + r.width);

        Counter c = new Counter();
        listeners.addElement(c);
        listeners.addElement(new Listener() {
            public void changed(String what, int value) {
                System.out.println("anonymous got " + what + "=" + value);
            }
        });
        fire("a", 1);
        fire("b", 2);
        fire("c", 3);
        fire("d", 4);
        System.out.println("total " + c.total + " seen " + c.seen.size() + " limit " + Listener.LIMIT);
        runAll(new Runnable[] {c, c, new Runnable() {
            public void run() { System.out.println("inner run"); }
        }});
        System.out.println("runs " + c.runs);

        System.out.println("table " + Table.square(3) + " " + Table.parsed + " " + Table.state);
        Holder h = new Holder("x");
        System.out.println("holder " + h.kept);
    }
}
