#!/bin/sh
# Benchmark of every tool beside ProGuard 6.2.2 in the same run (not a timed test). For each
# size (default 60, 600 and 3000 classes) it generates an application with gen_app.py,
# compiles it against the CLDC classes of the build (ecj -1.3 -inlineJSR for corlet and
# zelmic, ecj -1.3 -g for brevix) and runs, as whole processes on fresh copies of the classes
# (the copies and fresh output folders are made before the clock starts):
#   corlet . <every class>              beside  proguard -microedition -dontshrink -dontoptimize -dontobfuscate
#   brevix . app.jam <every class>      beside  proguard -dontshrink -dontoptimize -dontpreverify (obfuscation only)
#   zelmic . -normal app.jam <classes>  beside  proguard -microedition (shrink, optimize, obfuscate)
#   zelmic . -strong app.jam <classes>  beside  the same ProGuard run
# It prints one line per tool and size: wall time, CPU time (user + system) and peak memory
# (maximum resident set size) of both, ProGuard's wall and CPU time over the tool's, and the
# tool's peak memory over the input.
#
# Usage: tools_bench.sh BUILD_FOLDER [CLASSES...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BUILD_FOLDER [CLASSES...]" >&2; exit 2; }
build=$(cd "$1" && pwd)
shift
[ $# -ge 1 ] || set -- 60 600 3000
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmic-tools-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

ninja -C "$build" corlet brevix zelmic >/dev/null
cldc=$build/platform_libraries/iappli_lib/classes
(cd "$cldc" && jar cf "$work/cldc.jar" .)

# measure NAME COMMAND...: runs the command and prints "wall_seconds cpu_seconds peak_kb".
measure() {
    name=$1
    shift
    /usr/bin/time -f "%e %U %S %M" -o "$work/$name.time" "$@" >"$work/$name.log" 2>&1 ||
        { tail -n 5 "$work/$name.log" >&2; echo "$name failed" >&2; exit 1; }
    awk '{ printf "%s %.2f %d", $1, $2 + $3, $4 }' "$work/$name.time"
}

# report SIZE TOOL INPUT_BYTES "TOOL_FIGURES" "PROGUARD_FIGURES"
report() {
    echo "$1 $2 $3 $4 $5" | awk '{
        printf "%5d classes  %-8s  %6.2f s wall %6.2f s CPU %8.1f MB | proguard %6.2f s wall %6.2f s CPU %8.1f MB | ratio wall %5.1f, CPU %5.1f | peak %5.1f x input\n",
            $1, $2, $4, $5, $6 / 1024, $7, $8, $9 / 1024, ($4 > 0 ? $7 / $4 : 0), ($5 > 0 ? $8 / $5 : 0), $6 * 1024 / $3
    }'
}

# fresh FOLDER SOURCE: a fresh copy of the classes and the list of their files.
fresh() {
    rm -rf "$1" "$1.list"
    cp -r "$2" "$1"
    (cd "$1" && find . -name '*.class' | sed 's|^\./||' | sort >"$1.list")
}

# proguard_config NAME INPUT OPTIONS...: writes NAME.pro with a fresh output folder.
proguard_config() {
    name=$1
    input=$2
    shift 2
    rm -rf "$work/$name-out"
    {
        echo "-injars $input"
        echo "-outjars $work/$name-out"
        echo "-libraryjars $work/cldc.jar"
        for o in "$@"; do echo "$o"; done
        echo "-dontwarn"
        echo "-dontnote"
    } >"$work/$name.pro"
}

for classes in "$@"; do
    src=$work/src$classes
    python3 "$here/gen_app.py" "$src" "$classes"
    find "$src" -name '*.java' | sort >"$src.list"
    main=$(sed -n "1s|^$src/\\(.*\\)\\.java\$|\\1|p" "$src.list" | tr / .)
    ecj -1.3 -inlineJSR -nowarn -encoding UTF-8 -bootclasspath "$cldc" -d "$work/plain$classes" @"$src.list"
    ecj -1.3 -g -nowarn -encoding UTF-8 -bootclasspath "$cldc" -d "$work/debug$classes" @"$src.list"
    plain_bytes=$(find "$work/plain$classes" -name '*.class' -exec cat {} + | wc -c)
    debug_bytes=$(find "$work/debug$classes" -name '*.class' -exec cat {} + | wc -c)
    echo "$classes classes: $plain_bytes bytes (ecj -1.3 -inlineJSR), $debug_bytes bytes (ecj -1.3 -g)"

    fresh "$work/corlet" "$work/plain$classes"
    # shellcheck disable=SC2046
    t=$(cd "$work/corlet" && measure corlet "$build/bin/corlet" . $(cat "$work/corlet.list"))
    proguard_config pg-corlet "$work/plain$classes" -microedition -dontshrink -dontoptimize -dontobfuscate
    p=$(measure pg-corlet proguard @"$work/pg-corlet.pro")
    report "$classes" corlet "$plain_bytes" "$t" "$p"

    fresh "$work/brevix" "$work/debug$classes"
    printf 'AppName = Bench\nAppClass = %s\n' "$main" >"$work/brevix/app.jam"
    # shellcheck disable=SC2046
    t=$(cd "$work/brevix" && measure brevix "$build/bin/brevix" . app.jam $(cat "$work/brevix.list"))
    proguard_config pg-brevix "$work/debug$classes" -dontshrink -dontoptimize -dontpreverify \
        "-keep public class $main"
    p=$(measure pg-brevix proguard @"$work/pg-brevix.pro")
    report "$classes" brevix "$debug_bytes" "$t" "$p"

    proguard_config pg-zelmic "$work/plain$classes" -microedition "-keep public class $main { *; }"
    p=$(measure pg-zelmic proguard @"$work/pg-zelmic.pro")
    for mode in normal strong; do
        fresh "$work/zelmic" "$work/plain$classes"
        printf 'AppName = Bench\nAppClass = %s\n' "$main" >"$work/zelmic/app.jam"
        # shellcheck disable=SC2046
        t=$(cd "$work/zelmic" && measure zelmic "$build/bin/zelmic" . -$mode app.jam $(cat "$work/zelmic.list"))
        report "$classes" "z-$mode" "$plain_bytes" "$t" "$p"
    done
    rm -rf "$work/plain$classes" "$work/debug$classes" "$src"
done
