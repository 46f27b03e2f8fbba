// A class merged twice (Pear into Apple, then Apple and Kiwi): the second merge would give
// the exception class and the interface two members of one descriptor.
class Apple {
    int w;
    Apple(int w) { this.w = w; }
    int weight() { return w; }
}
class Pear {
    int w;
    Pear(int w) { this.w = w; }
    int size() { return w + 100; }
}
class Kiwi {
    int w;
    Kiwi(int w) { this.w = w; }
    int mass() { return w + 1000; }
}
class Trouble extends RuntimeException {
    String name(Pear p) { return "pear " + p.size(); }
    String name(Kiwi k) { return "kiwi " + k.mass(); }
}
interface Namer {
    Pear pick(Pear p);
    Kiwi pick(Kiwi k);
}
public class Main {
    public static void main(String[] args) {
        Trouble t = new Trouble();
        System.out.println(new Apple(1).weight() + " " + t.name(new Pear(2)) + " " + t.name(new Kiwi(3)));
    }
}
