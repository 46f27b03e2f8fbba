#!/bin/sh
# Benchmark of the name shortener (not a timed test): generates an application of CLASSES
# classes (default 600) with gen_app.py, compiles it with ecj -1.3 against the CLDC classes
# of the standard library, runs brevix on all of it once and prints the wall time, the CPU
# time and the peak memory (maximum resident set size).
#
# Usage: brevix_bench.sh BUILD_FOLDER [CLASSES]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BUILD_FOLDER [CLASSES]" >&2; exit 2; }
build=$(cd "$1" && pwd)
classes=${2:-600}
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmic-brevix-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

ninja -C "$build" brevix >/dev/null
cldc=$build/platform_libraries/iappli_lib/classes

python3 "$here/gen_app.py" "$work/src" "$classes"
find "$work/src" -name '*.java' | sort > "$work/sources"
ecj -1.3 -g -nowarn -encoding UTF-8 -bootclasspath "$cldc" -d "$work/classes" @"$work/sources"
main=$(sed -n '1s|.*/src/\(.*\)\.java$|\1|p' "$work/sources" | tr / .)
printf 'AppName = Bench\nAppClass = %s\n' "$main" > "$work/classes/bench.jam"
(cd "$work/classes" && find . -name '*.class' | sort) > "$work/list"
echo "$(wc -l < "$work/list") class files, $(cd "$work/classes" && cat $(cat "$work/list") | wc -c) bytes"
# shellcheck disable=SC2046
/usr/bin/time -f "brevix: %e s wall, %U s user, %S s system, peak memory %M KB" \
    "$build/bin/brevix" "$work/classes" bench.jam $(cat "$work/list") > "$work/log"
echo "$(wc -l < "$work/log") log lines, $(ls "$work/classes"/*.class | wc -l) classes written," \
    "$(cat "$work/classes"/*.class | wc -c) bytes"
