// Classes whose members name two classes of one shape: merging the two would give a class
// two members of one name and descriptor. An exception class and an interface (which never
// take part in merges themselves) are among them.
class Apple {
    int w;
    Apple(int w) { this.w = w; }
    int weight() { return w; }
}

class Pear {
    int w;
    Pear(int w) { this.w = w; }
    int size() { return w + 100; }
}

class Trouble extends RuntimeException {
    Apple apple;
    Pear pear;
    Trouble(Apple a) { apple = a; }
    Trouble(Pear p) { pear = p; }
    String name(Apple a) { return "apple " + a.weight(); }
    String name(Pear p) { return "pear " + p.size(); }
}

interface Namer {
    String label(Apple a);
    String label(Pear p);
}

class Labels extends RuntimeException implements Namer {
    public String label(Apple a) { return "A" + a.weight(); }
    public String label(Pear p) { return "P" + p.size(); }
}

public class Main {
    public static void main(String[] args) {
        Apple a = new Apple(1);
        Pear p = new Pear(2);
        Trouble t = new Trouble(a);
        Trouble u = new Trouble(p);
        Namer n = new Labels();
        System.out.println(t.name(a) + " " + u.name(p) + " " + (t.apple != null) + (u.pear != null));
        System.out.println(n.label(a) + " " + n.label(p));
    }
}
