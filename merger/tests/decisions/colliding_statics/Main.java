// Q is absorbed into P: Q's static sm collides with P's and takes a new name, which must not be
// the name of Q's instance method a that moves into P with it.
public class Main {
    public static void main(String[] args) {
        System.out.println("Q " + Q.sm(3) + " " + new Q(1).a(4));
        System.out.println("P " + P.sm(3) + " " + new P(2).w);
    }
}

class Q { int f; Q(int x) { f = x; } static int sm(int x) { return x * 2; } int a(int x) { return sm(x) + f; } }

class P { int w; P(int x) { w = x; } static int sm(int x) { return x * 3; } }
