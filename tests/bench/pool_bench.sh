#!/bin/sh
# Benchmark of corlet's allocator of small objects (stack_map_tool/small_objects.cpp; not a
# timed test): runs corlet as built and corlet_general_heap (the same program on the general
# allocator) on fresh copies of one generated application, alternately, ROUNDS times each
# (default 3), and prints the wall time, CPU time (user + system) and peak memory of every
# run and the median CPU time of each. Use a Release build: the pool is left out of sanitizer
# builds.
#
# Usage: pool_bench.sh BUILD_FOLDER [CLASSES] [ROUNDS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BUILD_FOLDER [CLASSES] [ROUNDS]" >&2; exit 2; }
build=$(cd "$1" && pwd)
classes=${2:-600}
rounds=${3:-3}
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmic-pool-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

ninja -C "$build" corlet corlet_general_heap >/dev/null
cldc=$build/platform_libraries/iappli_lib/classes
python3 "$here/gen_app.py" "$work/src" "$classes"
find "$work/src" -name '*.java' | sort >"$work/sources"
ecj -1.3 -inlineJSR -nowarn -encoding UTF-8 -bootclasspath "$cldc" -d "$work/classes" @"$work/sources"
echo "$(find "$work/classes" -name '*.class' | wc -l) class files"

round=1
while [ "$round" -le "$rounds" ]; do
    for program in corlet corlet_general_heap; do
        rm -rf "$work/run"
        cp -r "$work/classes" "$work/run"
        # shellcheck disable=SC2046
        (cd "$work/run" && /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$build/bin/$program" . \
            $(find . -name '*.class' | sed 's|^\./||' | sort) >/dev/null)
        awk -v p="$program" '{ printf "%-20s %6.2f s wall %6.2f s CPU %8.1f MB\n", p, $1, $2 + $3, $4 / 1024 }' \
            "$work/time" | tee -a "$work/all"
    done
    round=$((round + 1))
done
for program in corlet corlet_general_heap; do
    awk -v p="$program" '$1 == p { print $5 }' "$work/all" | sort -n |
        awk -v p="$program" '{ v[NR] = $1 } END { printf "%-20s median CPU %.2f s\n", p, v[int((NR + 1) / 2)] }'
done
