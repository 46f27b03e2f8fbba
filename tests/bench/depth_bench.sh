#!/bin/sh
# Benchmark of every tool on the deepest hierarchy (not a timed test): generates a straight
# inheritance chain of DEPTH classes (gen_chain.py; default 250, 500 and 2000), compiles it
# with ecj -1.3 -inlineJSR against the CLDC classes of the build, checks that it runs, and
# runs on fresh copies, as whole processes:
#   zelmic . -normal app.jam <classes>, zelmic . -strong app.jam <classes>,
#   brevix . app.jam <classes>, corlet . <classes>
# and ProGuard's shrink-and-optimize run beside them. Prints one line per tool and depth:
# wall time, CPU time and peak memory.
#
# Usage: depth_bench.sh BUILD_FOLDER [DEPTH...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BUILD_FOLDER [DEPTH...]" >&2; exit 2; }
build=$(cd "$1" && pwd)
shift
[ $# -ge 1 ] || set -- 250 500 2000
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmic-depth-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

ninja -C "$build" corlet brevix zelmic >/dev/null
proguard_jar=$(sed -n 's/.* -jar \([^ ]*\).*/\1/p' "$(command -v proguard)")
cldc=$build/platform_libraries/iappli_lib/classes
(cd "$cldc" && jar cf "$work/cldc.jar" .)

# measure NAME COMMAND...: prints "NAME wall_seconds cpu_seconds peak_kb".
measure() {
    name=$1
    shift
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >"$work/log" 2>&1 ||
        { tail -n 5 "$work/log"; echo "$name failed"; exit 1; }
    awk -v n="$name" '{ printf "%-16s %8.2f s %8.2f s cpu %8d KB\n", n, $1, $2 + $3, $4 }' "$work/time"
}

for depth in "$@"; do
    rm -rf "$work/src" "$work/classes"
    python3 "$here/gen_chain.py" "$work/src" "$depth"
    find "$work/src" -name '*.java' | sort >"$work/sources"
    # The compiler, too, walks the chain recursively.
    java -Xss256m -cp /usr/share/java/eclipse-jdt-core.jar org.eclipse.jdt.internal.compiler.batch.Main \
        -1.3 -inlineJSR -nowarn -encoding UTF-8 -bootclasspath "$cldc" -d "$work/classes" @"$work/sources"
    java -Xss256m -cp "$work/classes" chain.Main >/dev/null
    echo "depth $depth"
    for tool in zelmic-normal zelmic-strong brevix corlet; do
        rm -rf "$work/run"
        cp -r "$work/classes" "$work/run"
        printf 'AppName = Chain\nAppClass = chain.Main\n' >"$work/run/app.jam"
        files=$(cd "$work/run" && find . -name '*.class' | sed 's|^\./||' | sort)
        case $tool in
            zelmic-normal) (cd "$work/run" && measure "$tool" "$build/bin/zelmic" . -normal app.jam $files) ;;
            zelmic-strong) (cd "$work/run" && measure "$tool" "$build/bin/zelmic" . -strong app.jam $files) ;;
            brevix) (cd "$work/run" && measure "$tool" "$build/bin/brevix" . app.jam $files) ;;
            corlet) (cd "$work/run" && measure "$tool" "$build/bin/corlet" . $files) ;;
        esac
    done
    rm -rf "$work/in.jar" "$work/out.jar"
    (cd "$work/classes" && jar cf "$work/in.jar" .)
    printf -- '-injars %s\n-outjars %s\n-libraryjars %s\n-microedition\n-keep public class chain.Main { public static void main(java.lang.String[]); }\n-dontwarn\n' \
        "$work/in.jar" "$work/out.jar" "$work/cldc.jar" >"$work/proguard.pro"
    # ProGuard walks the chain recursively: its own script's thread stack is too small.
    measure proguard java -Xss256m -jar "$proguard_jar" @"$work/proguard.pro"
done
