package t;

import java.util.Enumeration;
import java.util.Hashtable;
import java.util.Vector;

// Classes, interfaces, arrays and the joins between them.
public class Shapes {
    interface Shape { int area(); }

    static abstract class Base implements Shape {
        protected int size;
        Base(int size) { this.size = size; }
        public String toString() { return "shape " + area(); }
    }

    static class Square extends Base implements Runnable {
        Square(int size) { super(size); }
        public int area() { return size * size; }
        public void run() { size++; }
    }

    static class Circle extends Base {
        Circle(int r) { super(r < 0 ? -r : r); }
        public int area() { return 3 * size * size; }
    }

    static Shape pick(int k) {
        Shape s;
        if (k > 0) s = new Square(k); else s = new Circle(k);
        return s;
    }

    static void start(boolean c) {
        Runnable r;
        if (c) r = new Square(1); else r = new Thread();
        r.run();
        runLater(c ? (Object) new Square(2) : (Object) new Thread());
    }

    static void runLater(Object o) {
        if (o instanceof Runnable) ((Runnable) o).run();
    }

    static int total(Shape[] shapes) {
        int sum = 0;
        for (int i = 0; i < shapes.length; i++) {
            Shape s = shapes[i];
            if (s instanceof Runnable) ((Runnable) s).run();
            sum += s == null ? 0 : s.area();
        }
        return sum;
    }

    static Object mixed(int k) {
        Object o = k > 2 ? (Object) new int[k] : (Object) "none";
        if (o instanceof int[]) return new Integer(((int[]) o).length);
        return o;
    }

    static Base[] bases(int n) {
        Base[] out = new Base[n];
        for (int i = 0; i < n; i++) out[i] = i % 2 == 0 ? (Base) new Square(i) : new Circle(i);
        return out;
    }

    static int[][] grid(int w, int h) {
        int[][] g = new int[w][h];
        for (int x = 0; x < w; x++)
            for (int y = 0; y < h; y++) g[x][y] = x * y;
        return g;
    }

    static String names(Vector v, Hashtable table) {
        StringBuffer b = new StringBuffer();
        for (Enumeration e = v.elements(); e.hasMoreElements();) {
            Object key = e.nextElement();
            Object value = table.get(key);
            b.append(key).append('=').append(value == null ? "?" : value.toString()).append(';');
        }
        return b.toString();
    }

    public static void main(String[] args) {
        Shape[] all = new Shape[] { pick(2), pick(-3), null };
        System.out.println(total(all));
        System.out.println(mixed(4).toString() + mixed(1));
        System.out.println(bases(3).length + grid(2, 3)[1][2]);
        Vector v = new Vector();
        v.addElement("a");
        Hashtable h = new Hashtable();
        h.put("a", new Integer(1));
        System.out.println(names(v, h));
        start(true);
    }
}
