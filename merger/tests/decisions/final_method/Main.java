// A final method merged with a method of a sibling that a subclass overrides: the merged
// method must not stay final.
class Valued {
    int value() { return 0; }
}

class Plain extends Valued {
    int v;
    Plain(int v) { this.v = v; }
    final int value() { return v; }
}

class Fancy extends Valued {
    int w;
    Fancy(int w) { this.w = w; }
    int value() { return w * 100; }
}

class Fancier extends Fancy {
    int extra;
    Fancier(int w) { super(w); extra = 1; }
    int value() { return -w - extra; }
}

public class Main {
    public static void main(String[] args) {
        Valued p = new Plain(3);
        Valued f = new Fancy(5);
        Valued g = new Fancier(4);
        System.out.println(p.value() + " " + f.value() + " " + g.value());
    }
}
