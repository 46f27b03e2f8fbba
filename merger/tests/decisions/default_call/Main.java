// A class below java.lang.Object absorbed into a class with another superclass whose
// constructors only store their arguments: its objects now run that constructor with zeros.
class Base {
    int p;
    String label;
    Base() { }
    Base(int p, String label) { this.p = p; this.label = label; }
}

class Big extends Base {
    int s;
    String t;
    Big(String t) { super(9, "big"); this.t = t; s = 1; }
    String show() { return label + p + t + s; }
}

class Small {
    int v;
    Small(int v) { this.v = v; }
    String show() { return "small" + v; }
}

public class Main {
    public static void main(String[] args) {
        System.out.println(new Big("x").show());
        System.out.println(new Small(4).show());
    }
}
