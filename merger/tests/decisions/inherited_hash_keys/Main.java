// Objects of field-shaped classes used as Hashtable keys: the table calls hashCode and equals
// on them, calls that the flow analysis never sees (the program makes none itself). Absorbed
// into a class that inherits an application superclass's hashCode and equals, they would all
// be one key.
import java.util.Hashtable;

abstract class Keyed {
    int w;
    public int hashCode() { return 1; }
    public boolean equals(Object o) { return o instanceof Keyed; }
}

class Name extends Keyed {
    Name(int w) { this.w = w; }
}

class Point { int x; Point(int x) { this.x = x; } }

class Step { int n; Step(int n) { this.n = n; } }

public class Main {
    public static void main(String[] args) {
        Hashtable h = new Hashtable();
        for (int i = 0; i < 3; i++) {
            h.put(new Point(i), "p");
            h.put(new Step(i), "s");
            h.put(new Name(i), "n");
        }
        System.out.println(h.size());
    }
}
