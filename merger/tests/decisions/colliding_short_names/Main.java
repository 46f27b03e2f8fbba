// Through brevix, the seventh method of a class is named a: Q's m6 becomes a(int). Q's static sm
// is named as P's is, and takes a new name when Q is absorbed into P: never a.
public class Main {
    public static void main(String[] args) {
        System.out.println("P " + P.sm(3) + " " + new P(2).w);
        Q q = new Q(1);
        System.out.println("Q " + Q.sm(3) + " " + q.m1(1) + q.m2(2) + q.m3(3) + q.m4(4) + q.m5(5) + q.m6(6));
    }
}

class Q {
    int f;
    Q(int x) { f = x; }
    static int sm(int x) { return x * 2; }
    int m1(int x) { return sm(x) + f; }
    int m2(int x) { return x + 2; }
    int m3(int x) { return x + 3; }
    int m4(int x) { return x + 4; }
    int m5(int x) { return x + 5; }
    int m6(int x) { return x + 6; }
}

class P { int w; P(int x) { w = x; } static int sm(int x) { return x * 3; } }
