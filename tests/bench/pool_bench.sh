#!/bin/sh
# Benchmark of the allocator of small objects (toolkit/memory/small_objects.cpp; not a timed
# test). For TOOL corlet it runs corlet as built and corlet_general_heap (the same program on
# the general allocator) on fresh copies of one generated application compiled with
# ecj -1.3 -inlineJSR; for TOOL brevix, brevix and brevix_general_heap on one compiled with
# ecj -1.3 -g, as tests/bench/brevix_bench.sh does. The two programs run alternately, ROUNDS
# times each (default 3); it prints the wall time, CPU time (user + system) and peak memory
# of every run and the median CPU time and peak memory of each, and fails unless every run
# wrote the same bytes and the same standard output. Use a Release build: the pool is left out
# of sanitizer builds.
#
# Usage: pool_bench.sh BUILD_FOLDER [CLASSES] [ROUNDS] [TOOL]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BUILD_FOLDER [CLASSES] [ROUNDS] [TOOL]" >&2; exit 2; }
build=$(cd "$1" && pwd)
classes=${2:-600}
rounds=${3:-3}
tool=${4:-corlet}
case $tool in
corlet) ecj_flags="-1.3 -inlineJSR" ;;
brevix) ecj_flags="-1.3 -g" ;;
*) echo "$0: TOOL is corlet or brevix" >&2; exit 2 ;;
esac
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmic-pool-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

ninja -C "$build" "$tool" "${tool}_general_heap" >/dev/null
cldc=$build/platform_libraries/iappli_lib/classes
python3 "$here/gen_app.py" "$work/src" "$classes"
find "$work/src" -name '*.java' | sort >"$work/sources"
# shellcheck disable=SC2086
ecj $ecj_flags -nowarn -encoding UTF-8 -bootclasspath "$cldc" -d "$work/classes" @"$work/sources"
main=$(sed -n '1s|.*/src/\(.*\)\.java$|\1|p' "$work/sources" | tr / .)
(cd "$work/classes" && find . -name '*.class' | sed 's|^\./||' | sort) >"$work/list"
echo "$(wc -l <"$work/list") class files, $(cd "$work/classes" && cat $(cat "$work/list") | wc -c) bytes"

round=1
while [ "$round" -le "$rounds" ]; do
    for program in "$tool" "${tool}_general_heap"; do
        rm -rf "$work/run"
        cp -r "$work/classes" "$work/run"
        if [ "$tool" = brevix ]; then
            printf 'AppName = Bench\nAppClass = %s\n' "$main" >"$work/run/bench.jam"
            set -- bench.jam
        else
            set --
        fi
        # shellcheck disable=SC2046
        (cd "$work/run" && /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$build/bin/$program" . \
            "$@" $(cat "$work/list") >"$work/stdout")
        awk -v p="$program" '{ printf "%-20s %6.2f s wall %6.2f s CPU %8.1f MB\n", p, $1, $2 + $3, $4 / 1024 }' \
            "$work/time" | tee -a "$work/all"
        # Every run's output: the file list with a digest of each file, and standard output.
        (cd "$work/run" && find . -type f | sort | xargs sha256sum && sha256sum <"$work/stdout") >"$work/digest"
        if [ -f "$work/first" ]; then
            cmp -s "$work/first" "$work/digest" || { echo "$program wrote other bytes" >&2; exit 1; }
        else
            mv "$work/digest" "$work/first"
        fi
    done
    round=$((round + 1))
done
echo "output bytes identical in every run"
# median PROGRAM FIELD: the median of one column of the program's lines.
median() {
    awk -v p="$1" -v f="$2" '$1 == p { print $f }' "$work/all" | sort -n |
        awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
for program in "$tool" "${tool}_general_heap"; do
    printf '%-20s median CPU %.2f s, median peak %.1f MB\n' "$program" "$(median "$program" 5)" "$(median "$program" 8)"
done
