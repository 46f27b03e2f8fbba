// The same with the equals in an abstract superclass of a nested class and a third class of
// the absorbed class's shape that could carry it there through an earlier merge.
public class Main {
    public static void main(String[] args) {
        System.out.println(new Q0(2).equals(new Q0(2)));
    }
    static class N0 extends A0 { N0() { super(5, "cc"); } }
}

abstract class A0 {
    int w;
    A0(int p0, String p1) { }
    public boolean equals(Object o) { return true; }
}

class Q0 { Q0(int x) { } }

class S0 { int f; }
