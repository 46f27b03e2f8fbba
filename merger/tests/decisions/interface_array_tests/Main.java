// Type tests of arrays against arrays of an interface: an array of a class that does not
// implement the interface must keep failing them when its class, or its superclass, is
// merged with a class that does.
interface Marked {
}

class C5 {
    int v;
    C5(int v) { this.v = v; }
}

class C3 implements Marked {
    int w;
    C3(int w) { this.w = w; }
}

class C7 extends C5 {
    char c;
    C7(char c) { super(7); this.c = c; }
}

class D5 {
    String v;
    D5(String v) { this.v = v; }
}

class D3 implements Marked {
    String w;
    D3(String w) { this.w = w; }
}

class D7 extends D5 {
    long l;
    D7(long l) { super("d7"); this.l = l; }
}

public class Main {
    static String test(Object o) {
        return o instanceof Marked[] ? "marked" : "unmarked";
    }

    static String cast(Object o) {
        try {
            Marked[] m = (Marked[]) o;
            return "cast " + m.length;
        } catch (ClassCastException e) {
            return "cast refused";
        }
    }

    public static void main(String[] args) {
        System.out.println(test(new C5[2]) + " " + test(new C3[2]) + " " + test(new C7[1]));
        System.out.println(cast(new D5[3]) + " " + cast(new D3[1]) + " " + cast(new D7[2]));
        System.out.println(new C5(1).v + new C3(2).w + new C7('c').c + new D5("a").v + new D3("b").w + new D7(3).l);
    }
}
