#!/bin/sh
# Benchmark of the class merger against ProGuard (not a timed test): generates an application
# of CLASSES classes (default 600), compiles it with ecj -1.3 -inlineJSR against the CLDC
# classes of the build, then runs, as whole processes,
#   zelmic . MODE app.jam <every class>     (MODE -normal or -strong, default -strong)
#   proguard -microedition (shrinking, optimization and obfuscation on)
# on copies of the same classes, and prints the time, CPU time and peak memory of each, the
# wall-time ratio and zelmic's peak memory against the input.
#
# Usage: zelmic_bench.sh BUILD_FOLDER [CLASSES] [MODE]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BUILD_FOLDER [CLASSES]" >&2; exit 2; }
build=$(cd "$1" && pwd)
classes=${2:-600}
mode=${3:--strong}
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmic-merger-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

ninja -C "$build" zelmic >/dev/null
cldc=$build/platform_libraries/iappli_lib/classes
python3 "$here/gen_app.py" "$work/src" "$classes"
find "$work/src" -name '*.java' | sort >"$work/sources"
ecj -1.3 -inlineJSR -nowarn -encoding UTF-8 -bootclasspath "$cldc" -d "$work/classes" @"$work/sources"
main=$(sed -n '1s|.*/src/\(.*\)\.java$|\1|p' "$work/sources" | tr / .)
input_bytes=$(find "$work/classes" -name '*.class' -exec cat {} + | wc -c)
count=$(find "$work/classes" -name '*.class' | wc -l)
echo "$count class files, $input_bytes bytes"

# measure NAME COMMAND...: prints "NAME wall_seconds peak_kb cpu_seconds" from GNU time.
measure() {
    name=$1
    shift
    /usr/bin/time -f "%e %M %U %S" -o "$work/$name.time" "$@" >"$work/$name.log" 2>&1 ||
        { tail -n 5 "$work/$name.log"; echo "$name failed"; exit 1; }
    echo "$name $(awk '{ printf "%s %s %.2f", $1, $2, $3 + $4 }' "$work/$name.time")"
}

cp -r "$work/classes" "$work/zelmic"
printf 'AppName = Bench\nAppClass = %s\n' "$main" >"$work/zelmic/app.jam"
(cd "$work/zelmic" && find . -name '*.class' | sed 's|^\./||' | sort >../zelmic.list)
# shellcheck disable=SC2046
zelmic_result=$(cd "$work/zelmic" && measure zelmic "$build/bin/zelmic" . "$mode" app.jam $(cat ../zelmic.list))
echo "$zelmic_result"
echo "zelmic output: $(find "$work/zelmic" -name '*.class' | wc -l) classes, $(find "$work/zelmic" -name '*.class' -exec cat {} + | wc -c) bytes"

(cd "$cldc" && jar cf "$work/cldc.jar" .)
cat >"$work/proguard.pro" <<PRO
-injars $work/classes
-outjars $work/proguard-out
-libraryjars $work/cldc.jar
-microedition
-keep public class $main { *; }
-dontwarn
-dontnote
PRO
proguard_result=$(measure proguard proguard @"$work/proguard.pro")
echo "$proguard_result"
echo "proguard output: $(find "$work/proguard-out" -name '*.class' | wc -l) classes, $(find "$work/proguard-out" -name '*.class' -exec cat {} + | wc -c) bytes"

echo "$zelmic_result $proguard_result $input_bytes" | awk '{
    printf "wall-time ratio (proguard / zelmic): %.1f\n", ($6 > 0 && $2 > 0) ? $6 / $2 : 0
    printf "zelmic peak memory: %d KB, %.1f times the input\n", $3, $3 * 1024 / $9
    printf "proguard peak memory: %d KB\n", $7
}'
