// Three classes of one shape whose static methods and fields share names and descriptors, with
// other members named as brevix names them (a, b, c): each merge gives the colliding statics
// of the absorbed class new names, free among everything the merged class holds, from the
// survivor, from the absorbed class and from the merges before.
public class Main {
    public static void main(String[] args) {
        Q q = new Q(1);
        R r = new R(2);
        P p = new P(3);
        System.out.println("Q " + Q.sm(3) + " " + q.a(4) + " " + Q.n + " " + Q.a + " " + Q.b(1, 2));
        System.out.println("R " + R.sm(3) + " " + r.b(4) + " " + R.n + " " + R.a(5, 6) + " " + R.c);
        System.out.println("P " + P.sm(3) + " " + p.c(4) + " " + P.n + " " + p.a());
    }
}

class Q {
    static int n = 1;
    static int a = 10;
    int f;
    Q(int x) { f = x; }
    static int sm(int x) { return x * 2 + n; }
    static int b(int x, int y) { return x - y + a; }
    int a(int x) { return sm(x) + f + a; }
}

class R {
    static int n = 2;
    static int c = 20;
    int g;
    R(int x) { g = x; }
    static int sm(int x) { return x * 3 + n; }
    static int a(int x, int y) { return x * y + c; }
    int b(int x) { return sm(x) + g + c; }
}

class P {
    static int n = 3;
    int w;
    P(int x) { w = x; }
    static int sm(int x) { return x * 4 + n; }
    int c(int x) { return sm(x) + w; }
    int a() { return w + n; }
}
