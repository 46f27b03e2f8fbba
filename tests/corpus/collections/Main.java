import java.util.Enumeration;
import java.util.Hashtable;
import java.util.Stack;
import java.util.Vector;

// Library classes of CLDC 1.0 (Vector, Stack, Hashtable, Enumeration, StringBuffer) and
// arrays of every kind: all primitive element types, multi-dimensional arrays, arrays of
// arrays of objects, copying, casts and instanceof on arrays.
public class Main {
    static int[] sorted(int[] in) {
        int[] a = new int[in.length];
        System.arraycopy(in, 0, a, 0, in.length);
        for (int i = 1; i < a.length; i++) {
            int v = a[i];
            int j = i - 1;
            while (j >= 0 && a[j] > v) {
                a[j + 1] = a[j];
                j--;
            }
            a[j + 1] = v;
        }
        return a;
    }

    static String join(int[] a) {
        StringBuffer sb = new StringBuffer("[");
        for (int i = 0; i < a.length; i++) {
            if (i > 0) sb.append(", ");
            sb.append(a[i]);
        }
        return sb.append(']').toString();
    }

    static long primitives() {
        boolean[] z = new boolean[3];
        byte[] b = new byte[3];
        char[] c = new char[3];
        short[] s = new short[3];
        int[] i = new int[3];
        long[] l = new long[3];
        float[] f = new float[3];
        double[] d = new double[3];
        for (int k = 0; k < 3; k++) {
            z[k] = k % 2 == 0;
            b[k] = (byte) (100 * k);
            c[k] = (char) ('x' + k);
            s[k] = (short) (20000 * k);
            i[k] = 1000000 * k;
            l[k] = 10000000000L * k;
            f[k] = k / 4f;
            d[k] = k / 8.0;
        }
        long sum = 0;
        for (int k = 0; k < 3; k++)
            sum = sum * 7 + (z[k] ? 1 : 0) + b[k] + c[k] + s[k] + i[k] + l[k] + (long) (f[k] * 100) + (long) (d[k] * 1000);
        return sum;
    }

    static String grids() {
        int[][] g = new int[4][5];
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 5; c++) g[r][c] = r * c;
        long[][][] cube = new long[2][3][];
        cube[1][2] = new long[] {7, 8, 9};
        String[][] names = new String[2][];
        names[0] = new String[] {"a", "b"};
        names[1] = new String[3];
        Object o = names;
        Object[] asObjects = (Object[]) o;
        int total = 0;
        for (int r = 0; r < 4; r++) total += g[r][4];
        return total + " " + cube[1][2][1] + " " + cube[0][0] + " " + names[0][1] + " " + names[1].length + " "
                + (o instanceof String[][]) + " " + (asObjects[0] instanceof String[]) + " " + (o instanceof int[]);
    }

    public static void main(String[] args) {
        int[] data = {5, -3, 12, 0, 7, 7, -100, 42};
        System.out.println(join(sorted(data)) + " " + join(data));
        Vector v = new Vector();
        for (int k = 0; k < 6; k++) v.addElement("item" + k);
        v.removeElementAt(2);
        v.insertElementAt("first", 0);
        StringBuffer sb = new StringBuffer();
        for (Enumeration e = v.elements(); e.hasMoreElements();) sb.append(e.nextElement()).append(';');
        System.out.println(sb + " size=" + v.size() + " idx=" + v.indexOf("item4"));
        Stack st = new Stack();
        for (int k = 0; k < 4; k++) st.push(new Integer(k * k));
        System.out.println("pop " + st.pop() + " peek " + st.peek() + " empty " + st.empty());
        Hashtable h = new Hashtable();
        for (int k = 0; k < 20; k++) h.put("key" + k, new Integer(k * 3));
        int found = 0;
        for (int k = 0; k < 25; k++) {
            Integer x = (Integer) h.get("key" + k);
            if (x != null) found += x.intValue();
        }
        System.out.println("hash " + found + " " + h.size() + " " + h.containsKey("key7") + " " + h.get("nope"));
        System.out.println("primitives " + primitives());
        System.out.println("grids " + grids());
        String s = "  Mixed Case Text  ";
        System.out.println("[" + s.trim().toUpperCase() + "][" + s.toLowerCase() + "] " + s.indexOf("Case") + " "
                + s.trim().substring(6) + " " + s.charAt(3) + " " + "abc".compareTo("abd") + " "
                + Integer.parseInt("-1234") + " " + Integer.toString(255, 16) + " " + Long.toString(-99L));
        char[] chars = {'z', 'y', 'x'};
        System.out.println(new String(chars) + String.valueOf(chars, 1, 2) + String.valueOf(true) + 'c' + 3L);
    }
}
