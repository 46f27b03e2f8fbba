// An equals that compares its argument's class with its own, called only by a Hashtable: two
// classes with one superclass and the same fields, told apart only there.
import java.util.Hashtable;

abstract class A0 {
    A0(String p0) { }
    public boolean equals(Object o) { return o != null && o.getClass() == getClass(); }
    public int hashCode() { return 0; }
}

class C3 extends A0 { C3() { super("b"); } }

class C7 extends A0 { C7(String p0) { super(p0); } }

class P { int x; P(int x) { this.x = x; } }
class Q { int y; Q(int y) { this.y = y; } }

public class Main {
    public static void main(String[] args) {
        Hashtable h = new Hashtable();
        h.put(new C7("xy"), "v");
        System.out.println("get " + (h.get(new C3()) != null));
        System.out.println("get " + (h.get(new C7("z")) != null));
        System.out.println(new P(3).x + new Q(4).y);
    }
}
