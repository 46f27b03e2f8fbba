// Q is absorbed into its superclass P: Q's static sm collides with P's and takes a new name,
// which must not be that of Q's instance method a, which moves into P too.
public class Main {
    public static void main(String[] args) {
        System.out.println("Q " + Q.sm(3) + " " + new Q(1).a(4));
        System.out.println("P " + P.sm(3) + " " + new P(2).w);
    }
}
class P { int w; P(int x) { w = x; } static int sm(int x) { return x * 3; } }
class Q extends P { Q(int x) { super(x); } static int sm(int x) { return x * 2; } int a(int x) { return sm(x) + w; } }
