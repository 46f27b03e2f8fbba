// Classes the class merger can merge, and the arrangements where a merge could change what the
// program does: siblings with equal fields whose constructors pass arguments to their
// superclass (also with an object built for an argument), a
// field-less subclass, implementations of one interface, exception subclasses, a superclass
// constructor that calls an overridden method, a final method with an overriding subclass,
// a class absorbed into one with another superclass, class initializers, static members that
// share a name with the survivor's. (A conditional argument of a superclass call is in the
// merger's own fixtures: the frames corlet gives such constructors are refused by HotSpot.)
import java.util.Vector;

class Holder {
    String text;
    Holder(String text) { this.text = text; }
}

class Named {
    String name;
    int size;
    Named(String name, int size) {
        this.name = name;
        this.size = size;
    }
    String describe() { return name + "/" + size; }
}

// Siblings with one superclass whose constructors call its constructor with their arguments.
class Apple extends Named {
    int seeds;
    Apple(String name) { super(name, 3); seeds = 5; }
    String taste() { return "sweet " + seeds; }
}

class Lemon extends Named {
    int slices;
    Lemon(boolean big) { super(name(big), size(big)); slices = size * 2; }
    static String name(boolean big) { return big ? "big lemon" : "lemon"; }
    static int size(boolean big) { return big ? 8 : 2; }
    String taste() { return "sour " + slices; }
}

class Melon extends Named {
    int weight;
    Melon(String label) { super(new Holder(label).text + "!", 9); weight = 1200; }
    String taste() { return "fresh " + weight; }
}

// A subclass without fields or methods of its own.
class Crate {
    int count;
    Crate(int count) { this.count = count; }
    int total() { return count * 10; }
}

class SmallCrate extends Crate {
    SmallCrate() { super(2); }
}

// Implementations of one interface with equal fields.
interface Greeter {
    String greet(String who);
}

class Polite implements Greeter {
    String prefix;
    Polite(String prefix) { this.prefix = prefix; }
    public String greet(String who) { return prefix + ", " + who; }
}

class Casual implements Greeter {
    String word;
    Casual() { word = "hey"; }
    public String greet(String who) { return word + " " + who; }
}

// Exception subclasses with equal fields: a handler for one must not catch the other.
class LowError extends Exception {
    int code;
    LowError(String m, int code) { super(m); this.code = code; }
}

class HighError extends Exception {
    int code;
    HighError(String m, int code) { super(m); this.code = code; }
}

// A superclass constructor that calls a method its subclasses override.
class Widget {
    String log = "";
    Widget() { log = log + setup(); }
    String setup() { return "widget"; }
}

class Button extends Widget {
    int clicks;
    String setup() { return "button"; }
}

class Slider extends Widget {
    int position;
    String setup() { return "slider"; }
}

// A final method of one sibling and an override of the other's method in a subclass.
class Plain {
    int v;
    Plain(int v) { this.v = v; }
    final int value() { return v; }
}

class Fancy {
    int w;
    Fancy(int w) { this.w = w; }
    int value() { return w * 100; }
}

class Fancier extends Fancy {
    Fancier(int w) { super(w); }
    int value() { return -w; }
}

// A class below java.lang.Object that fits into a class with another superclass, whose
// constructors leave every field zero; and one whose superclass constructor has effects.
class Quiet {
    int q;
    Quiet() { }
    Quiet(int q) { this.q = q; }
}

class Counter extends Quiet {
    int ticks;
    String tag;
    Counter(String tag) { super(7); this.tag = tag; }
    String show() { return tag + q + ticks; }
}

class Tally {
    int n;
    Tally(int n) { this.n = n; }
    String show() { return "tally" + n; }
}

class Loud {
    static Vector made = new Vector();
    int z;
    Loud() { made.addElement("loud"); z = 4; }
}

class Echo extends Loud {
    int e;
    String f;
    Echo() { f = "echo"; }
    String show() { return f + z + made.size(); }
}

class Murmur {
    int m;
    Murmur(int m) { this.m = m; }
    String show() { return "murmur" + m; }
}

// Class initializers and static members of the same names.
class First {
    static int shared = 1;
    static String order = "";
    int a;
    static {
        if (shared > 0) order = order + "F"; else order = order + "f";
    }
    First(int a) { this.a = a; }
    static int twice(int x) { return x * 2; }
    int get() { return a; }
}

class Second {
    static int shared = 2;
    int b;
    static { shared = shared + 40; }
    Second(int b) { this.b = b; }
    static int twice(int x) { return x + x + 1; }
    int get() { return b + shared; }
}

public class Main {
    static void check(int n) throws LowError, HighError {
        if (n < 0) throw new LowError("low", n);
        if (n > 10) throw new HighError("high", n);
    }

    static String tryCheck(int n) {
        try {
            check(n);
            return "ok " + n;
        } catch (LowError e) {
            return "caught low " + e.getMessage() + " " + e.code;
        } catch (HighError e) {
            return "caught high " + e.getMessage() + " " + e.code;
        }
    }

    public static void main(String[] args) {
        Named[] fruit = { new Apple("apple"), new Lemon(true), new Lemon(false), new Melon("melon") };
        for (int i = 0; i < fruit.length; i++) System.out.println(fruit[i].describe());
        System.out.println(((Apple) fruit[0]).taste());
        System.out.println(((Lemon) fruit[1]).taste() + " " + ((Lemon) fruit[2]).taste());
        System.out.println(((Melon) fruit[3]).taste());

        Crate c = new Crate(4);
        Crate s = new SmallCrate();
        System.out.println(c.total() + " " + s.total());

        Greeter[] gs = { new Polite("good day"), new Casual() };
        for (int i = 0; i < gs.length; i++) System.out.println(gs[i].greet("kenji"));

        System.out.println(tryCheck(-2));
        System.out.println(tryCheck(5));
        System.out.println(tryCheck(12));

        Button b = new Button();
        Slider sl = new Slider();
        b.clicks = 1;
        sl.position = 2;
        System.out.println(b.log + " " + sl.log + " " + b.clicks + sl.position);

        Plain p = new Plain(3);
        Fancy f = new Fancier(4);
        Fancy g = new Fancy(5);
        System.out.println(p.value() + " " + f.value() + " " + g.value());

        Counter k = new Counter("count");
        Tally t = new Tally(6);
        System.out.println(k.show() + " " + t.show());
        Echo e = new Echo();
        Murmur m = new Murmur(8);
        System.out.println(e.show() + " " + m.show());

        First one = new First(10);
        Second two = new Second(20);
        System.out.println(First.order + First.shared + Second.shared + First.twice(3) + Second.twice(3)
                           + one.get() + two.get());
    }
}
