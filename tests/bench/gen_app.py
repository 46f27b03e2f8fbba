# Writes the Java sources of a large generated application: CLASSES classes in a few
# packages, each with fields, constants, string and long arithmetic, both switch forms,
# exception handlers, loops, arrays and calls into other classes of the application.
import os
import random
import sys

out, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(2026)
packages = ["app", "app.model", "app.view", "app.util", "app.net"]


def name(k):
    return "C%04d" % k


def package_of(k):
    return packages[k % len(packages)]


for k in range(count):
    pkg = package_of(k)
    folder = os.path.join(out, *pkg.split("."))
    os.makedirs(folder, exist_ok=True)
    other = (k * 7 + 3) % count
    other_q = package_of(other) + "." + name(other)
    lines = ["package %s;" % pkg, "",
             "public class %s%s {" % (name(k), " extends " + package_of(k - 1) + "." + name(k - 1) if k % 5 and k > 0 else "")]
    lines.append("    static final String TAG = \"%s-%d\";" % (name(k), rng.randrange(100000)))
    lines.append("    public static int counter = %d;" % rng.randrange(1000000))
    for f in range(6):
        lines.append("    protected %s f%d_%d;" % (rng.choice(["int", "long", "String", "int[]", "Object"]), k, f))
    for m in range(8):
        lines.append("    public int m%d(int a, long b, String s) {" % m)
        lines.append("        int r = a * %d + (int) (b %% %d);" % (rng.randrange(100000, 900000), rng.randrange(3, 9999)))
        lines.append("        StringBuffer sb = new StringBuffer(\"%s\");" % ("text%d_%d" % (k, m)))
        lines.append("        for (int i = 0; i < a % 7; i++) {")
        lines.append("            sb.append(s).append(i).append(\"%s\");" % rng.choice(["x", "yy", "zzz", "日本"]))
        lines.append("            r ^= sb.length() * %d;" % rng.randrange(100000, 2000000))
        lines.append("        }")
        lines.append("        switch (r & 7) {")
        for c in range(6):
            lines.append("            case %d: r += %d; break;" % (c, rng.randrange(-50000, 50000)))
        lines.append("            default: r -= 1;")
        lines.append("        }")
        lines.append("        switch (a) {")
        for c in sorted(rng.sample(range(-100000, 100000), 5)):
            lines.append("            case %d: r *= 3; break;" % c)
        lines.append("        }")
        lines.append("        try {")
        lines.append("            int[] arr = new int[a & 15];")
        lines.append("            r += arr[r & 31] + %d;" % rng.randrange(40000, 99999))
        lines.append("        } catch (ArrayIndexOutOfBoundsException e) {")
        lines.append("            r--;")
        lines.append("        } finally {")
        lines.append("            counter++;")
        lines.append("        }")
        lines.append("        long l = b * %dL + r;" % rng.randrange(10**9, 10**12))
        lines.append("        return (int) (l >>> 3) + s.length() + TAG.hashCode();")
        lines.append("    }")
    lines.append("    static int call(%s o, int x) {" % other_q)
    lines.append("        return o.m%d(x, %dL, \"%s\") + %s.counter;" % (rng.randrange(8), rng.randrange(10**6), name(k), other_q))
    lines.append("    }")
    lines.append("}")
    with open(os.path.join(folder, name(k) + ".java"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
