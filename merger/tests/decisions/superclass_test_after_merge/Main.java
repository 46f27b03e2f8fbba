// Once Registered is merged into Main, Node lies below Main: Plain objects merged into Node
// would pass the test for Registered, which the input hierarchy alone does not show.
class Registered {
    protected Registered(String s) { }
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
    static int count(Object o) { return o instanceof Registered ? 1 : 0; }
    public static void main(String[] args) {
        Node a = new Node(3);
        Plain p = new Plain(5);
        System.out.println(count(a) + " " + count(p) + " " + a.id + p.id);
    }
}
