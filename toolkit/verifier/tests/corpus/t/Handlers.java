package t;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.IOException;

// Nested handlers, finally blocks (compiled inline), synchronized blocks and rethrows.
public class Handlers {
    private final Object lock = new Object();
    private int count;

    static int parse(String s) {
        int r;
        try {
            r = Integer.parseInt(s);
        } catch (NumberFormatException e) {
            r = -1;
        } finally {
            s = null;
        }
        return r;
    }

    static byte[] write(int a, long b, String c) throws IOException {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        DataOutputStream data = new DataOutputStream(out);
        try {
            data.writeInt(a);
            data.writeLong(b);
            data.writeUTF(c);
        } finally {
            data.close();
        }
        return out.toByteArray();
    }

    static String read(byte[] bytes) {
        DataInputStream in = new DataInputStream(new ByteArrayInputStream(bytes));
        try {
            try {
                int a = in.readInt();
                long b = in.readLong();
                return a + ":" + b + ":" + in.readUTF();
            } finally {
                in.close();
            }
        } catch (IOException e) {
            return "io " + e.getMessage();
        } catch (RuntimeException e) {
            return "runtime";
        }
    }

    int bump(int n) {
        synchronized (lock) {
            for (int i = 0; i < n; i++) {
                try {
                    if (i == 3) continue;
                    if (i > 7) break;
                    count += 10 / (5 - i);
                } catch (ArithmeticException e) {
                    count = -count;
                }
            }
            return count;
        }
    }

    static void check(Object o) throws Exception {
        try {
            if (o == null) throw new IllegalArgumentException("null");
            if (!(o instanceof String)) throw new Exception("type");
        } catch (IllegalArgumentException e) {
            throw new RuntimeException(e.getMessage());
        }
    }

    public static void main(String[] args) throws Exception {
        System.out.println(parse("12") + parse("x"));
        System.out.println(read(write(1, 2L, "three")));
        System.out.println(new Handlers().bump(9));
        try { check(null); } catch (RuntimeException e) { System.out.println(e.getMessage()); }
        check("ok");
    }
}
