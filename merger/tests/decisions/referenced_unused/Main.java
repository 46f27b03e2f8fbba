// Members that no object reaches but that code still names, behind a test that never
// passes: the members and their classes must stay resolvable.
abstract class Base {
    Object tag;
    static Object shared;
    abstract String v();
}

class Concrete {
    Object held;
    String w() { return "w"; }
}

class Derived extends Base {
    String v() { return "derived"; }
}

class Sub extends Concrete {
}

interface Shape {
    String area();
}

public class Main {
    public static void main(String[] args) {
        Object o = args.length > 5 ? new Object() : null;
        if (o != null) {
            System.out.println(((Base) o).v());
            System.out.println(((Base) o).tag);
            ((Base) o).tag = o;
            Base.shared = o;
            System.out.println(Base.shared);
            System.out.println(((Concrete) o).w());
            System.out.println(((Concrete) o).held);
            System.out.println(((Shape) o).area());
            System.out.println(((Derived) o).v() + ((Sub) o).w() + ((Sub) o).held);
        }
        System.out.println("done " + (o == null));
    }
}
