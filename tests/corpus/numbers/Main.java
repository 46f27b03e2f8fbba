// long, double and float arithmetic, conversions and comparisons, wide constants, and a
// method with more than 256 local slots. Doubles and floats are printed through long and int
// conversions only.
public class Main {
    static final long BIG = 0x123456789ABCDEFL;
    static final double PI = 3.141592653589793;
    static final float E = 2.7182817f;

    static long fact(int n) {
        long r = 1;
        for (int i = 2; i <= n; i++) r *= i;
        return r;
    }

    static long mix(long a, long b) {
        long r = a ^ (b << 13);
        r = r * 6364136223846793005L + 1442695040888963407L;
        r ^= r >>> 29;
        r += r >> 7;
        return (r & ~0xFFL) + (a % 251) + (b / 3);
    }

    static double series(int terms) {
        double sum = 0;
        double sign = 1;
        for (int i = 0; i < terms; i++) {
            sum += sign / (2 * i + 1);
            sign = -sign;
        }
        return 4 * sum;
    }

    static long scaled(double d) {
        return (long) (d * 1000000);
    }

    static String compare(double a, double b) {
        return (a < b ? "<" : "") + (a > b ? ">" : "") + (a == b ? "=" : "") + (a != a ? "nan" : "");
    }

    static String compareF(float a, float b) {
        return (a < b ? "<" : "") + (a > b ? ">" : "") + (a == b ? "=" : "") + (a != a ? "nan" : "");
    }

    public static void main(String[] args) {
        for (int n = 0; n <= 21; n += 3) System.out.println("fact " + n + " " + fact(n));
        long m = 1;
        for (int i = 0; i < 10; i++) m = mix(m, BIG + i);
        System.out.println("mix " + m);
        System.out.println("min/-1 " + (Long.MIN_VALUE / -1) + " " + (Long.MIN_VALUE % -1));
        System.out.println("int overflow " + (Integer.MAX_VALUE + 1) + " " + (Integer.MIN_VALUE / -1));
        System.out.println("shifts " + (-1L >>> 1) + " " + (-1 >>> 28) + " " + (1L << 63) + " " + (1 << 35) + " " + (-256 >> 4));
        System.out.println("long ops " + (BIG & 0xFFFF0000L) + " " + (BIG | 1L) + " " + (BIG ^ -1L) + " " + (-BIG));
        System.out.println("series " + scaled(series(1000)) + " " + scaled(PI) + " " + scaled(E));
        double d = 1e300;
        System.out.println("big double " + scaled(d * d / 1e300 / 1e300) + " " + (long) (d * d) + " " + (int) -d);
        double zero = 0.0;
        double nan = zero / zero;
        System.out.println("nan " + compare(nan, 1) + " " + compare(1, 2) + " " + compare(2, 1) + " " + compare(-0.0, 0.0)
                + " " + (long) nan);
        float f = E * 3;
        float fnan = (float) nan;
        System.out.println("float " + (int) (f * 1000) + " " + compareF(fnan, f) + " " + compareF(f, f) + " "
                + (long) (f / 7) + " " + (int) (E % 1 * 1000));
        double r = 10.75 % 3;
        System.out.println("rem " + scaled(r) + " " + scaled(-10.75 % 3) + " " + scaled(-r));
        int i = 300;
        byte b = (byte) i;
        short s = (short) 70000;
        char c = (char) -1;
        System.out.println("narrow " + b + " " + s + " " + (int) c + " " + (byte) -129 + " " + (char) 66);
        long l = i;
        double dl = l;
        float fl = l;
        System.out.println("widen " + (long) (dl * 2) + " " + (int) (fl / 4) + " " + (long) (float) BIG + " " + (long) (double) BIG);
        System.out.println("mixed " + (i * 3L + 7) + " " + (long) (i / 7.0 * 1000) + " " + (int) (i * 1.5f));
        int acc = 0;
        for (int k = 0; k < 1000; k += 250) acc += k;
        acc += 1000;
        acc -= 70000;
        System.out.println("iinc " + acc);
        System.out.println("constants " + 65536 + " " + -32769 + " " + 32767 + " " + -128 + " " + 127 + " " + 100000L
                + " " + 5L + " " + scaled(0.1) + " " + scaled(2.0) + " " + (int) (1.5f * 2));
        System.out.println("wide " + WideLocals.run(3));
        int[] counts = new int[3];
        for (int k = 0; k < 100; k++) {
            double x = (k * 0.37) % 1;
            counts[x < 0.33 ? 0 : x < 0.66 ? 1 : 2]++;
        }
        System.out.println("buckets " + counts[0] + " " + counts[1] + " " + counts[2]);
    }
}
