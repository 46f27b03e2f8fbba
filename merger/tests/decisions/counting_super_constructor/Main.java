// A superclass constructor that counts what it builds. Registered may go into Main (nothing
// makes Main objects), but Plain, which shares Node's shape, may not then go into Node: its
// objects would run the merged Main's constructors with default arguments, among them the
// counting one, and pass the test for Registered.
class Registered {
    static int made;
    static String last = "none";
    protected Registered(String s) { made++; last = s; }
}

class Node extends Registered {
    int id;
    Node(int i) { super("node" + i); id = i; }
}

class Plain {
    int id;
    Plain(int i) { id = i; }
}

public class Main {
    public static void main(String[] args) {
        Node a = new Node(3);
        Node b = new Node(4);
        Plain p = new Plain(5);
        Plain q = new Plain(6);
        Plain r = new Plain(7);
        Object[] all = {a, b, p, q, r};
        int n = 0;
        for (int i = 0; i < all.length; i++) if (all[i] instanceof Registered) n++;
        System.out.println(Registered.made + " " + Registered.last + " " + n + " " + a.id + b.id + p.id + q.id + r.id);
    }
}
