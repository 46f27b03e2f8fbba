#!/bin/sh
# Benchmark of the stack map tool against ProGuard as a preverifier (not a timed test):
# generates an application of CLASSES classes (default 600), compiles it with
# ecj -1.3 -inlineJSR against the CLDC classes of the build, then runs, as whole processes,
#   corlet . <every class>
#   proguard -microedition -dontshrink -dontoptimize -dontobfuscate
# on copies of the same classes, and prints the time and peak memory of each and their ratio.
#
# Usage: corlet_bench.sh BUILD_FOLDER [CLASSES]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BUILD_FOLDER [CLASSES]" >&2; exit 2; }
build=$(cd "$1" && pwd)
classes=${2:-600}
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmic-corlet-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

ninja -C "$build" corlet >/dev/null
cldc=$build/platform_libraries/iappli_lib/classes
python3 "$here/gen_app.py" "$work/src" "$classes"
find "$work/src" -name '*.java' | sort >"$work/sources"
ecj -1.3 -inlineJSR -nowarn -encoding UTF-8 -bootclasspath "$cldc" -d "$work/classes" @"$work/sources"
input_bytes=$(find "$work/classes" -name '*.class' -exec cat {} + | wc -c)
count=$(find "$work/classes" -name '*.class' | wc -l)
echo "$count class files, $input_bytes bytes"

# measure NAME COMMAND...: prints "NAME seconds peak_kb" using GNU time's report.
measure() {
    name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/$name.time" "$@" >"$work/$name.log" 2>&1 ||
        { cat "$work/$name.log"; echo "$name failed"; exit 1; }
    echo "$name $(cat "$work/$name.time")"
}

cp -r "$work/classes" "$work/corlet"
(cd "$work/corlet" && find . -name '*.class' | sed 's|^\./||' | sort >../corlet.list)
# shellcheck disable=SC2046
corlet_result=$(cd "$work/corlet" && measure corlet "$build/bin/corlet" . $(cat ../corlet.list))
echo "$corlet_result"

(cd "$cldc" && jar cf "$work/cldc.jar" .)
cat >"$work/proguard.pro" <<PRO
-injars $work/classes
-outjars $work/proguard-out
-libraryjars $work/cldc.jar
-microedition
-dontshrink
-dontoptimize
-dontobfuscate
-dontwarn
-dontnote
PRO
proguard_result=$(measure proguard proguard @"$work/proguard.pro")
echo "$proguard_result"

echo "$corlet_result $proguard_result $input_bytes" | awk '{
    printf "time ratio (proguard / corlet): %.1f\n", ($5 > 0 && $2 > 0) ? $5 / $2 : 0
    printf "corlet peak memory: %d KB, %.1f times the input\n", $3, $3 * 1024 / $7
    printf "proguard peak memory: %d KB\n", $6
}'
