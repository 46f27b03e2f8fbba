// An equals that tests its argument's type, called only by a Vector: the platform hands it the
// objects the program gave the Vector. C0 inherits its superclass's equals, C4 has its own;
// made one class, a C4 would be found where only a C0 was put.
import java.util.Vector;

abstract class A0 {
    int u = 1;
    public boolean equals(Object o) { return o instanceof A0 && ((A0) o).u == u; }
    public int hashCode() { return u; }
}

class C0 extends A0 { }

class C4 extends A0 {
    public boolean equals(Object o) { return o instanceof C4 && ((C4) o).u == u; }
    public int hashCode() { return u + 1; }
}

// Two classes the platform never sees, free to merge.
class P { int x; P(int x) { this.x = x; } }
class Q { int y; Q(int y) { this.y = y; } }

public class Main {
    public static void main(String[] args) {
        Vector v = new Vector();
        v.addElement(new C0());
        Object q = new C4();
        System.out.println("indexOf " + v.indexOf(q));
        System.out.println("contains " + v.contains(new C0()));
        System.out.println(new P(3).x + new Q(4).y);
    }
}
