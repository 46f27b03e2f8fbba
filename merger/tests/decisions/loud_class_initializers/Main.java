// Class initializers that can be noticed: one prints, one throws. A merge would run them when
// the other class of the pair is first used, so neither class takes part in one.
class Apple {
    int n;
    Apple(int n) { this.n = n; }
    int apple() { return n + 1; }
}

class Pear {
    static { System.out.println("Pear initialised"); }
    int n;
    Pear(int n) { this.n = n; }
    int pear() { return n * 2; }
}

class Lime {
    String s;
    Lime(String s) { this.s = s; }
    String lime() { return s + "!"; }
}

class Kiwi {
    static int zero;
    static int ratio = 1 / zero;
    String s;
    Kiwi(String s) { this.s = s; }
    String kiwi() { return s + ratio; }
}

public class Main {
    public static void main(String[] args) {
        System.out.println("start");
        System.out.println("apple " + new Apple(1).apple());
        System.out.println("pear " + new Pear(2).pear());
        System.out.println("lime " + new Lime("a").lime());
        try {
            System.out.println("kiwi " + new Kiwi("b").kiwi());
        } catch (Throwable e) {
            System.out.println("kiwi failed");
        }
    }
}
