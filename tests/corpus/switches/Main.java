// Both switch forms at many code offsets (so every padding occurs), with negative, sparse
// and extreme keys, fall-through, nesting and labelled loops.
public class Main {
    static String dense(int k) {
        switch (k) {
            case 0: return "zero";
            case 1: return "one";
            case 2: return "two";
            case 3: return "three";
            case 4: return "four";
            case 5: return "five";
            default: return "many";
        }
    }

    static int sparse(int k) {
        switch (k) {
            case -1000000: return 1;
            case -5: return 2;
            case 7: return 3;
            case 1000: return 4;
            case 65536: return 5;
            case Integer.MAX_VALUE: return 6;
            case Integer.MIN_VALUE: return 7;
            default: return 0;
        }
    }

    // Padding before the switch depends on the bytes before it: these variants put it at
    // different offsets.
    static int pad0(int k) {
        switch (k) { case 10: return 1; case 11: return 2; case 12: return 3; default: return -1; }
    }

    static int pad1(int a, int k) {
        a++;
        switch (k) { case 10: return a; case 11: return a * 2; case 12: return a * 3; default: return -a; }
    }

    static int pad2(long x, int k) {
        int a = (int) x;
        switch (k) { case 10: return a; case 11: return a * 2; case 12: return a * 3; default: return -a; }
    }

    static int pad3(int k) {
        int a = 1, b = 2;
        switch (k + a - b) { case 1: return 5; case 100: return 6; case 10000: return 7; default: return 8; }
    }

    static String chars(char c) {
        switch (c) {
            case 'a': case 'e': case 'i': case 'o': case 'u': return "vowel";
            case ' ': return "space";
            case '\u3042': return "hiragana a";
            default:
                if (c >= '0' && c <= '9') return "digit";
                return "other";
        }
    }

    static int fallThrough(int k) {
        int r = 0;
        switch (k) {
            case 1: r += 1;
            case 2: r += 10;
            case 3: r += 100; break;
            case 4: r += 1000;
            default: r += 10000;
        }
        return r;
    }

    static int nested(int a, int b) {
        switch (a) {
            case 0:
                switch (b) {
                    case 0: return 0;
                    case 1: return 1;
                    default: return 2;
                }
            case 1:
                switch (b) {
                    case -100: return 3;
                    case 100: return 4;
                    default: return 5;
                }
            default:
                return 6;
        }
    }

    static int loops() {
        int hits = 0;
        outer:
        for (int i = 0; i < 20; i++) {
            for (int j = 0; j < 20; j++) {
                switch ((i * 7 + j) % 9) {
                    case 0: continue outer;
                    case 1: hits += 3; break;
                    case 2: if (j > 10) break outer; hits++; break;
                    case 3: continue;
                    default: hits += 2;
                }
            }
        }
        return hits;
    }

    static int big(int k) {
        switch (k) {
            case 0: return 17; case 1: return 23; case 2: return 5; case 3: return 99; case 4: return 1;
            case 5: return 12; case 6: return 8; case 7: return 41; case 8: return 3; case 9: return 77;
            case 10: return 61; case 11: return 2; case 12: return 19; case 13: return 33; case 14: return 6;
            case 15: return 50; case 16: return 44; case 17: return 9; case 18: return 27; case 19: return 88;
            case 21: return 4; case 23: return 15; case 25: return 70; case 27: return 31; case 29: return 13;
            default: return -1;
        }
    }

    public static void main(String[] args) {
        StringBuffer sb = new StringBuffer();
        for (int k = -1; k <= 7; k++) sb.append(dense(k)).append(' ');
        System.out.println(sb.toString());
        int[] keys = {-1000000, -5, 7, 1000, 65536, Integer.MAX_VALUE, Integer.MIN_VALUE, 0, 8};
        for (int i = 0; i < keys.length; i++) System.out.print(sparse(keys[i]) + " ");
        System.out.println();
        for (int k = 9; k <= 13; k++)
            System.out.println(pad0(k) + " " + pad1(k, k) + " " + pad2(k * 3L, k) + " " + pad3(k));
        String text = "a e1 \u3042z";
        for (int i = 0; i < text.length(); i++) System.out.println(chars(text.charAt(i)));
        for (int k = 0; k <= 5; k++) System.out.print(fallThrough(k) + " ");
        System.out.println();
        for (int a = 0; a < 3; a++)
            System.out.print(nested(a, -100) + "" + nested(a, 0) + nested(a, 1) + nested(a, 100) + " ");
        System.out.println();
        System.out.println("loops " + loops());
        long sum = 0;
        for (int k = -2; k < 32; k++) sum = sum * 31 + big(k);
        System.out.println("big " + sum);
    }
}
