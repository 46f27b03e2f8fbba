// Array stores: a store that the virtual machine rejects with ArrayStoreException must still
// be rejected after the merges (arrays of classes, of arrays, of interfaces, and the copies
// of System.arraycopy and of platform methods that fill an array given).
import java.util.Vector;

interface Shiny {
}

class Apple {
    int n;
    Apple(int n) { this.n = n; }
}

class Pear {
    int n;
    Pear(int n) { this.n = n; }
}

class Grape {
    String s;
    Grape(String s) { this.s = s; }
}

class Olive {
    String s;
    Olive(String s) { this.s = s; }
}

class Gem implements Shiny {
    long w;
    Gem(long w) { this.w = w; }
}

class Rock {
    long w;
    Rock(long w) { this.w = w; }
}

class Fig {
    short s;
    Fig(short s) { this.s = s; }
}

class Plum {
    short s;
    Plum(short s) { this.s = s; }
}

class Cup {
    byte b;
    Cup(byte b) { this.b = b; }
}

class Mug {
    byte b;
    Mug(byte b) { this.b = b; }
}

// Stored into an array of their own class only: still merged.
class Nut {
    char c;
    Nut(char c) { this.c = c; }
}

class Seed {
    char c;
    Seed(char c) { this.c = c; }
}

public class Main {
    static String store(Object[] array, Object value) {
        try {
            array[0] = value;
            return "stored";
        } catch (ArrayStoreException e) {
            return "store refused";
        }
    }

    public static void main(String[] args) {
        Object[] arr = new Apple[1];
        try {
            arr[0] = new Pear(2);
            System.out.println("stored");
        } catch (ArrayStoreException e) {
            System.out.println("store refused");
        }
        Object[][] grid = new Grape[1][1];
        System.out.println(store(grid, new Olive[1]) + " " + store(grid, new Grape[2]));
        Object[] shelf = new Shiny[1];
        System.out.println(store(shelf, new Rock(1)) + " " + store(shelf, new Gem(2)));
        Object[] plums = new Object[] {new Plum((short) 1)};
        try {
            System.arraycopy(plums, 0, new Fig[1], 0, 1);
            System.out.println("copied");
        } catch (ArrayStoreException e) {
            System.out.println("copy refused");
        }
        Vector mugs = new Vector();
        mugs.addElement(new Mug((byte) 2));
        try {
            mugs.copyInto(new Cup[1]);
            System.out.println("copied");
        } catch (ArrayStoreException e) {
            System.out.println("copy refused");
        }
        System.out.println(new Fig((short) 3).s + new Plum((short) 4).s + new Cup((byte) 5).b + new Mug((byte) 6).b);
        Nut[] nuts = new Nut[1];
        nuts[0] = new Nut('n');
        Seed[] seeds = new Seed[1];
        seeds[0] = new Seed('s');
        System.out.println(nuts[0].c + " " + seeds[0].c + " " + new Apple(1).n + new Grape("g").s + new Olive("o").s);
    }
}
