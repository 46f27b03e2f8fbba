// Q, below java.lang.Object, is absorbed into P, below S (-strong): Q's static sm collides with
// P's and takes a new name, which must not be that of Q's instance method a, which moves too.
public class Main {
    public static void main(String[] args) {
        System.out.println("Q " + Q.sm(3) + " " + new Q(1).a(4));
        P p = new P(2);
        System.out.println("P " + P.sm(3) + " " + p.w + " " + p.s);
    }
}
class S { String s; }
class P extends S { int w; P(int x) { w = x; s = "p"; } static int sm(int x) { return x * 3; } }
class Q { int f; Q(int x) { f = x; } static int sm(int x) { return x * 2; } int a(int x) { return sm(x) + f; } }
