// The same arrangement with a superclass constructor that has effects: a call of it with
// default arguments would print, so the merge is refused.
class Base {
    int p;
    Base() { System.out.println("base made"); }
}

class Big extends Base {
    long s;
    String t;
    Big(String t) { this.t = t; s = 1; }
    String show() { return t + s + p; }
}

class Small {
    long v;
    Small(long v) { this.v = v; }
    String show() { return "small" + v; }
}

public class Main {
    public static void main(String[] args) {
        System.out.println(new Big("x").show());
        System.out.println(new Small(4).show());
    }
}
