// Exception classes with equal fields: a handler for one must not catch the other.
class Low extends Exception {
    int code;
    Low(int code) { this.code = code; }
}

class High extends Exception {
    int code;
    High(int code) { this.code = code; }
}

public class Main {
    static void check(int n) throws Low, High {
        if (n < 0) throw new Low(n);
        if (n > 9) throw new High(n);
    }

    // Each handler list names one of the two classes.
    static String inner(int n) throws High {
        try {
            check(n);
            return "ok";
        } catch (Low e) {
            return "low " + e.code;
        }
    }

    static String attempt(int n) {
        try {
            return inner(n);
        } catch (High e) {
            return "high " + e.code;
        }
    }

    public static void main(String[] args) {
        System.out.println(attempt(-1) + " " + attempt(3) + " " + attempt(12));
    }
}
