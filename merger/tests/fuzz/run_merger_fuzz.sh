#!/usr/bin/env bash
# Builds the class merger's fuzz target with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer over the merger, the toolkit and the standard platform library)
# and runs it for the given number of seconds, starting from a few small compiled programs.
# Exits non-zero when the build fails or a run crashes, leaks, hangs or raises a failure that
# the tools would not report (the input is kept under the build folder).
# Usage: merger/tests/fuzz/run_merger_fuzz.sh SECONDS
set -euo pipefail
seconds=${1:?usage: run_merger_fuzz.sh SECONDS}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${ZELMIC_FUZZ_BUILD:-$root/build/merger-fuzz}
cxx=${CXX_FUZZ:-clang++}
mkdir -p "$build"
build=$(cd "$build" && pwd)  # the target changes its folder: paths must be absolute

# The libraries, instrumented for the fuzzer; the programs and tests are not needed.
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build/lib" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS="$sanitize" -DZELMIC_TESTS=OFF >/dev/null
ninja -C "$build/lib" -j"${ZELMIC_FUZZ_JOBS:-$(nproc)}" zelmic_driver zelmic_iappli_lib >"$build/lib.log" 2>&1 || { tail -40 "$build/lib.log"; exit 1; }
lib=$build/lib
"$cxx" -std=c++20 -O1 -g -I"$root" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -fno-omit-frame-pointer "$here/merger_fuzz.cpp" \
    "$lib/merger/libzelmic_driver.a" "$lib/merger/libzelmic_merger.a" \
    "$lib/platform_libraries/libzelmic_iappli_lib.a" "$lib/toolkit/libzelmic_toolkit.a" -pthread \
    -o "$build/merger_fuzz"

# Seeds: small programs compiled against the platform library's stub classes, each packed
# as the target reads them (a 2-byte length before each class file).
seeds=$build/seeds
rm -rf "$seeds" "$build/src"
mkdir -p "$seeds" "$build/src/calls" "$build/src/shapes" "$build/src/flow"
cat >"$build/src/calls/Main.java" <<'JAVA'
public class Main { public static void main(String[] a) { System.out.println(B.g() + new C().h(2)); } }
class B { static int g() { return 41; } }
class C { int k = 3; int h(int x) { return x * k; } }
JAVA
cat >"$build/src/shapes/Main.java" <<'JAVA'
public class Main {
    public static void main(String[] a) throws Exception {
        Shape[] s = { new Circle(2), new Square(3) };
        int t = 0;
        for (int i = 0; i < s.length; i++) t += s[i].area();
        Object o = Class.forName("Square").newInstance();
        System.out.println(t + (o instanceof Named ? ((Named) o).name() : "-"));
    }
}
interface Named { String name(); }
abstract class Shape { abstract int area(); }
class Circle extends Shape { int r; Circle(int r) { this.r = r; } int area() { return 3 * r * r; } }
class Square extends Shape implements Named {
    int d; Square() { this(1); } Square(int d) { this.d = d; }
    int area() { return d * d; } public String name() { return "square"; }
}
JAVA
cat >"$build/src/flow/Main.java" <<'JAVA'
public class Main {
    static long[] table = new long[4];
    public static void main(String[] a) {
        int n = a.length;
        try {
            switch (n) { case 0: table[0] = 1; break; case 7: table[1] = 2; break; default: table[3] = n; }
            n = Holder.value(n);
        } catch (ArrayIndexOutOfBoundsException e) {
            n = -1;
        } finally {
            table[2]++;
        }
        System.out.println(n > 0 ? "x" + n : null);
    }
}
class Holder { static String s = "Holder"; static int value(int n) { return n << 2 ^ s.length(); } }
JAVA
stubs=$lib/platform_libraries/iappli_lib/classes
pack() {  # folder of class files -> one seed
    local out=$2
    printf '\001' >"$out"
    for f in "$1"/*.class; do
        local n
        n=$(stat -c %s "$f")
        printf "\\x$(printf %02x $((n >> 8)))\\x$(printf %02x $((n & 255)))" >>"$out"
        cat "$f" >>"$out"
    done
}
for p in calls shapes flow; do
    ecj -1.3 -inlineJSR -nowarn -bootclasspath "$stubs" -d "$build/src/$p/classes" "$build/src/$p/Main.java" >/dev/null
    pack "$build/src/$p/classes" "$seeds/$p"
done

corpus=$build/corpus
mkdir -p "$corpus"
echo "fuzzing the class merger for $seconds s"
if ! "$build/merger_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -close_fd_mask=1 -artifact_prefix="$build/crash-" -print_final_stats=0 "$corpus" "$seeds" \
    >"$build/merger.log" 2>&1; then
    echo "fuzz target merger failed; see $build/merger.log"
    tail -60 "$build/merger.log"
    exit 1
fi
