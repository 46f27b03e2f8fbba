package t;

// Longs, doubles, floats, switches and loops, with locals reused across scopes.
public class Numbers {
    static long fib(int n) {
        long a = 0, b = 1;
        while (n-- > 0) { long t = a + b; a = b; b = t; }
        return a;
    }

    static double mean(int[] values) {
        double sum = 0;
        for (int i = 0; i < values.length; i++) sum += values[i];
        return values.length == 0 ? 0.0 : sum / values.length;
    }

    static int reuse(int n) {
        { long x = n; n = (int) (x * 3); }
        { double d = n; n = (int) (d / 2); }
        int y = n;
        float f = 1.5f;
        while (y > 10) { y -= 3; f = f * 2; }
        return y + (int) f;
    }

    static int lone(int n) {
        { long x = n; n = (int) (x * 2); }
        int y = n;
        while (y > 0) y--;
        return y;
    }

    static int classify(int k) {
        switch (k) {
            case 0: return 1;
            case 1: case 2: return 2;
            case 100: return 3;
            case -5: return 4;
            default: break;
        }
        switch (k & 3) {
            case 0: k += 1; break;
            case 1: k += 2; break;
            case 2: k += 3; break;
            default: k = 0;
        }
        return k;
    }

    static long mix(long a, int s, double d, float f) {
        long r = a << s;
        r ^= a >>> 3;
        if (d > f) r += (long) d;
        else if (d < 0 || f != f) r -= (long) f;
        return r % 1000 + (a > r ? 1 : 0);
    }

    static char[] digits(long v) {
        char[] out = new char[20];
        int i = out.length;
        boolean negative = v < 0;
        if (negative) v = -v;
        do { out[--i] = (char) ('0' + (int) (v % 10)); v /= 10; } while (v != 0);
        if (negative) out[--i] = '-';
        char[] r = new char[out.length - i];
        System.arraycopy(out, i, r, 0, r.length);
        return r;
    }

    static byte[] bytes(short[] s, boolean[] flags) {
        byte[] b = new byte[s.length];
        for (int i = 0; i < s.length; i++) b[i] = flags[i % flags.length] ? (byte) s[i] : (byte) -s[i];
        return b;
    }

    public static void main(String[] args) {
        System.out.println(fib(30));
        System.out.println((int) mean(new int[] { 1, 2, 3 }));
        System.out.println(reuse(100) + lone(5) + classify(2) + classify(7));
        System.out.println(mix(123456789L, 5, 2.5, 1.5f));
        System.out.println(new String(digits(-4711)));
        System.out.println(bytes(new short[] { 1, 2 }, new boolean[] { true, false }).length);
    }
}
