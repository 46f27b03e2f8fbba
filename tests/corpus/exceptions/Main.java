import errors.AppException;
import errors.Fatal;

// try, catch and finally in every arrangement: nested, with returns, breaks and continues
// inside finally, rethrows, runtime failures of the virtual machine, and synchronized code.
public class Main {
    static StringBuffer log = new StringBuffer();

    static void step(String s) {
        log.append(s).append(' ');
    }

    static int returnInFinally(int k) {
        try {
            if (k > 0) return k;
            throw new RuntimeException("neg");
        } catch (RuntimeException e) {
            step("caught " + e.getMessage());
            return -1;
        } finally {
            step("finally " + k);
            if (k == 7) return 700;
        }
    }

    static int loopWithFinally() {
        int total = 0;
        for (int i = 0; i < 6; i++) {
            try {
                if (i == 1) continue;
                if (i == 4) break;
                total += i;
            } finally {
                total += 100;
            }
        }
        return total;
    }

    static void thrower(int k) throws AppException {
        if (k == 0) throw new AppException("zero", 1);
        if (k == 1) throw new Fatal("one");
        if (k == 2) throw new IllegalArgumentException("two");
        step("ok" + k);
    }

    static String classify(int k) {
        try {
            try {
                thrower(k);
                return "none";
            } catch (Fatal f) {
                return "fatal " + f.getMessage() + " " + f.code();
            } finally {
                step("inner" + k);
            }
        } catch (AppException e) {
            return "app " + e.getMessage() + " " + e.code();
        } catch (RuntimeException e) {
            return "runtime " + e.getMessage();
        } finally {
            step("outer" + k);
        }
    }

    static String vmFailures(int k) {
        try {
            switch (k) {
                case 0: {
                    int[] a = new int[2];
                    return "" + a[k + 5];
                }
                case 1: {
                    Object o = "text";
                    return "" + ((Integer) o).intValue();
                }
                case 2: {
                    String s = k > 100 ? "x" : null;
                    return "" + s.length();
                }
                case 3: {
                    int[] a = new int[k - 10];
                    return "" + a.length;
                }
                case 4:
                    return "" + (10 / (k - 4));
                case 5:
                    return "" + (10L % (k - 5L));
                default:
                    return "fine";
            }
        } catch (ArrayIndexOutOfBoundsException e) {
            return "index";
        } catch (ClassCastException e) {
            return "cast";
        } catch (NullPointerException e) {
            return "null";
        } catch (NegativeArraySizeException e) {
            return "negative size";
        } catch (ArithmeticException e) {
            return "arithmetic";
        }
    }

    static int nestedFinally(int k) {
        int r = 0;
        try {
            try {
                r += 1;
                if (k == 1) throw new RuntimeException("a");
            } finally {
                r += 10;
                try {
                    if (k == 2) throw new RuntimeException("b");
                } finally {
                    r += 100;
                }
            }
        } catch (RuntimeException e) {
            r += 1000;
        } finally {
            r += 10000;
        }
        return r;
    }

    private static final Object lock = new Object();
    private static int guarded;

    static synchronized void syncMethod(int k) {
        guarded += k;
    }

    static int syncBlock(int k) {
        synchronized (lock) {
            if (k < 0) throw new IllegalMonitorStateException("negative");
            guarded += k;
            return guarded;
        }
    }

    static String rethrow(int k) {
        try {
            try {
                thrower(k);
            } catch (AppException e) {
                throw new RuntimeException("wrapped " + e.getMessage());
            }
        } catch (RuntimeException e) {
            return e.getMessage();
        }
        return "nothing";
    }

    static String throwable(int k) {
        try {
            if (k == 0) throw new Error("error");
            if (k == 1) throw new Fatal("fatal");
            return "none";
        } catch (Throwable t) {
            return t.getClass().getName() + ": " + t.getMessage();
        }
    }

    public static void main(String[] args) {
        for (int k = -1; k < 9; k += 4) System.out.println(returnInFinally(k) + " " + log);
        System.out.println(returnInFinally(7));
        System.out.println("loop " + loopWithFinally());
        for (int k = 0; k < 4; k++) System.out.println(classify(k));
        System.out.println(log.toString());
        for (int k = 0; k < 7; k++) System.out.println(vmFailures(k));
        for (int k = 0; k < 3; k++) System.out.println("nested " + nestedFinally(k));
        syncMethod(5);
        System.out.println(syncBlock(3));
        try {
            syncBlock(-1);
        } catch (IllegalMonitorStateException e) {
            System.out.println("sync " + e.getMessage() + " " + guarded);
        }
        for (int k = 0; k < 4; k++) System.out.println(rethrow(k));
        for (int k = 0; k < 3; k++) System.out.println(throwable(k));
    }
}
