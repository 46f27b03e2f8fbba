// Type tests against classes. A class below java.lang.Object absorbed into a class with
// another superclass takes that superclass, and so do the classes below it: neither may fail
// a test against that superclass. The tested class is not one of the pair, so only the
// direction of the merge tells whether a test changes. And a class tested for must not absorb
// a class whose objects fail the test.
class Fruit {
    String name;
}

class Apple extends Fruit {
    Apple(String name) { this.name = name; }
}

class Stone {
    String mineral;
    Stone(String mineral) { this.mineral = mineral; }
}

class Marble extends Stone {
    int veins;
    Marble(int veins) { super("marble"); this.veins = veins; }
}

class Coin {
    char c;
    Coin(char c) { this.c = c; }
}

class Bead {
    char c;
    Bead(char c) { this.c = c; }
}

public class Main {
    static String fruit(Object o) {
        return o instanceof Fruit ? "fruit" : "no fruit";
    }

    static String cast(Object o) {
        try {
            return "cast " + ((Fruit) o).name;
        } catch (ClassCastException e) {
            return "cast refused";
        }
    }

    static String coin(Object o) {
        try {
            return "coin " + (o instanceof Coin) + " " + ((Coin) o).c;
        } catch (ClassCastException e) {
            return "not a coin";
        }
    }

    public static void main(String[] args) {
        Stone s = new Stone("quartz");
        Marble m = new Marble(3);
        System.out.println(fruit(new Apple("apple")) + " " + fruit(s) + " " + fruit(m) + " " + s.mineral + m.veins);
        System.out.println(cast(new Apple("pip")) + " " + cast(s) + " " + cast(m));
        Object bead = new Bead('b');
        System.out.println(coin(new Coin('c')) + " " + coin(bead) + " " + ((Bead) bead).c);
    }
}
