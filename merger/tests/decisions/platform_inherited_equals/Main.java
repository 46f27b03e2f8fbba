// An equals comparing classes, inherited by two subclasses whose objects only a Hashtable
// compares: the receiver the platform calls it on is a subclass's object.
import java.util.Hashtable;

class C0 {
    public boolean equals(Object o) { return o != null && o.getClass() == getClass(); }
    public int hashCode() { return 2; }
}

class C2 extends C0 { }

class C6 extends C2 { }

class P { int x; P(int x) { this.x = x; } }
class Q { int y; Q(int y) { this.y = y; } }

public class Main {
    public static void main(String[] args) {
        Hashtable h = new Hashtable();
        h.put(new C2(), "a");
        h.put(new C6(), "b");
        System.out.println("size " + h.size());
        System.out.println(new P(3).x + new Q(4).y);
    }
}
