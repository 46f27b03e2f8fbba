// Class identity: objects of two merged classes would share one class. Classes whose objects
// (or arrays of them) reach getClass() are not merged.
import java.util.Vector;

// An equals that compares classes, as is common: objects of two classes are never equal.
class Item {
    int n;
    public boolean equals(Object o) {
        return o != null && o.getClass() == getClass() && ((Item) o).n == n;
    }
    public int hashCode() { return n; }
}

class Apple extends Item {
    Apple(int n) { this.n = n; }
}

class Pear extends Item {
    Pear(int n) { this.n = n; }
}

class Fig {
    String s;
    Fig(String s) { this.s = s; }
}

class Plum {
    String s;
    Plum(String s) { this.s = s; }
}

class C3 {
    long a;
    C3(long a) { this.a = a; }
}

class C6 {
    long b;
    C6(long b) { this.b = b; }
}

// Only a constructor with an argument: newInstance() fails.
class Kiwi {
    char c;
    Kiwi(char c) { this.c = c; }
}

class Lime {
    char c;
    Lime() { c = 'l'; }
}

// Never asked for their class: still merged.
class Cup {
    short s;
    Cup(short s) { this.s = s; }
}

class Mug {
    short s;
    Mug(short s) { this.s = s; }
}

public class Main {
    static String named(Object a, Object b) {
        return a.getClass().getName().equals(b.getClass().getName()) ? "same name" : "other name";
    }

    static String instance(Object a, Object b) {
        return a.getClass().isInstance(b) + " " + a.getClass().isAssignableFrom(b.getClass());
    }

    static String create(Object o) {
        try {
            return "created " + (o.getClass().newInstance() != null);
        } catch (InstantiationException e) {
            return "not created";
        } catch (IllegalAccessException e) {
            return "no access";
        }
    }

    public static void main(String[] args) {
        Vector v = new Vector();
        v.addElement(new Pear(5));
        v.addElement(new Apple(5));
        System.out.println("index " + v.indexOf(new Apple(5)) + " " + new Apple(5).equals(new Pear(5)));
        System.out.println(named(new Fig("f"), new Plum("p")) + " " + instance(new Fig("g"), new Plum("q")));
        System.out.println(new C3[0].getClass() == new C6[0].getClass() ? "same arrays" : "other arrays");
        System.out.println(create(new Kiwi('k')) + " " + create(new Lime()));
        System.out.println(new Cup((short) 1).s + new Mug((short) 2).s);
    }
}
