// Type tests against interfaces: a merged class implements every interface of the classes it
// holds, and so do the classes below it, so a class that fails a test against an interface
// must not become one of them (platform and application interfaces, anonymous classes).
import java.util.Vector;

interface Shiny {
}

class Apple implements Runnable {
    int n;
    Apple(int n) { this.n = n; }
    public void run() { n++; }
}

class Pear {
    int n;
    Pear(int n) { this.n = n; }
}

class Gem implements Shiny {
    String cut;
    Gem(String cut) { this.cut = cut; }
}

class Rock {
    String kind;
    Rock(String kind) { this.kind = kind; }
}

// Tested itself: only its superclass would be merged.
class Pebble extends Rock {
    char size;
    Pebble(char size) { super("pebble"); this.size = size; }
}

// Reaches no test: still merged.
class Left {
    long l;
    Left(long l) { this.l = l; }
}

class Right {
    long r;
    Right(long r) { this.r = r; }
}

// Never created: no object shows the interface that it takes from the task merged into it.
class Registry {
    static int added;
    static void add(Vector v, Object o) {
        v.addElement(o);
        added++;
    }
}

public class Main {
    static String runnable(Object o) {
        return o instanceof Runnable ? "runs" : "idle";
    }

    static String shiny(Object o) {
        try {
            Shiny s = (Shiny) o;
            return "shiny";
        } catch (ClassCastException e) {
            return "dull";
        }
    }

    static String anonymous(Object o) {
        return o instanceof Runnable ? "task" : "plain";
    }

    public static void main(String[] args) {
        Apple a = new Apple(1);
        Pear p = new Pear(2);
        System.out.println(runnable(a) + " " + runnable(p) + " " + a.n + p.n);
        Gem g = new Gem("cut");
        Pebble b = new Pebble('s');
        System.out.println(shiny(g) + " " + shiny(b) + " " + g.cut + b.kind + b.size);
        final int[] counter = new int[1];
        Runnable task = new Runnable() {
            public void run() { counter[0]++; }
        };
        Object other = new Object() {
            public void run() { counter[0] += 10; }
        };
        task.run();
        System.out.println(anonymous(task) + " " + anonymous(other) + " " + counter[0]);
        System.out.println(new Left(3).l + new Right(4).r);
        Vector tasks = new Vector();
        Registry.add(tasks, new Runnable() {
            public void run() { System.out.println("queued"); }
        });
        ((Runnable) tasks.elementAt(0)).run();
        System.out.println("added " + Registry.added);
    }
}
