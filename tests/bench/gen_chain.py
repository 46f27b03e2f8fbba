# Writes the Java sources of an application whose classes form one straight inheritance
# chain D0 <- D1 <- ... <- D(N-1): each class adds a field and a method and overrides one
# method of its superclass; Main builds an object of every class and calls through the
# chain. The deepest hierarchy an application can have for its size.
import os
import sys

out, count = sys.argv[1], int(sys.argv[2])
folder = os.path.join(out, "chain")
os.makedirs(folder, exist_ok=True)
for k in range(count):
    extends = " extends D%d" % (k - 1) if k > 0 else ""
    body = [
        "package chain;",
        "",
        "public class D%d%s {" % (k, extends),
        "    int f%d = %d;" % (k, k),
        "    public int value(int x) { return x * 31 + f%d; }" % k,
        "    int own%d(int x) { return value(x) - %d; }" % (k, k),
        "}",
    ]
    with open(os.path.join(folder, "D%d.java" % k), "w") as f:
        f.write("\n".join(body) + "\n")
main = [
    "package chain;",
    "",
    "public class Main {",
    "    public static void main(String[] args) {",
    "        D0[] all = new D0[%d];" % count,
]
for k in range(count):
    main.append("        all[%d] = new D%d();" % (k, k))
main += [
    "        int sum = 0;",
    "        for (int i = 0; i < all.length; i++) sum = sum * 7 + all[i].value(i);",
    "        System.out.println(sum + \" \" + ((D%d) all[%d]).own%d(3));" % (count - 1, count - 1, count - 1),
    "    }",
    "}",
]
with open(os.path.join(folder, "Main.java"), "w") as f:
    f.write("\n".join(main) + "\n")
