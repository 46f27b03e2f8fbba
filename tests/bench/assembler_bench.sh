#!/bin/sh
# Benchmark of the class file round trip (not a timed test): generates an application of
# CLASSES classes (default 600), compiles it with ecj -1.3, then reads, disassembles,
# assembles and writes every class ROUNDS times (default 5) on one core and prints classes
# per second, MB per second of class input and the peak memory; then the same for a
# read-walk-write pass (each file parsed, its code walked, written back unchanged), the
# reference for what reading and writing cost by themselves, and the ratio of the two.
#
# Usage: assembler_bench.sh BUILD_FOLDER [CLASSES] [ROUNDS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BUILD_FOLDER [CLASSES] [ROUNDS]" >&2; exit 2; }
build=$(cd "$1" && pwd)
classes=${2:-600}
rounds=${3:-5}
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmic-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

ninja -C "$build" zelmic_toolkit >/dev/null
g++ -std=c++20 -O2 -I"$repo" "$here/assembler_bench.cpp" "$build/toolkit/libzelmic_toolkit.a" -o "$work/bench"

python3 "$here/gen_app.py" "$work/src" "$classes"
find "$work/src" -name '*.java' | sort > "$work/sources"
ecj -1.3 -g -nowarn -encoding UTF-8 -d "$work/classes" @"$work/sources"
find "$work/classes" -name '*.class' | sort > "$work/list"
echo "$(wc -l < "$work/list") class files, $(cat $(cat "$work/list") | wc -c) bytes"
mkdir "$work/out"
# shellcheck disable=SC2046
"$work/bench" "$rounds" "$work/out" $(cat "$work/list") | tee "$work/round"
rm -rf "$work/out" && mkdir "$work/out"
echo "read-walk-write:"
# shellcheck disable=SC2046
"$work/bench" --walk "$rounds" "$work/out" $(cat "$work/list") | tee "$work/walk"
r=$(sed -n 's/^CPU time .*: \([0-9.]*\) MB of input per CPU second/\1/p' "$work/round")
w=$(sed -n 's/^CPU time .*: \([0-9.]*\) MB of input per CPU second/\1/p' "$work/walk")
echo "$r $w" | awk '{ printf "round trip: %.1f MB per CPU second, %.1f times slower than read-walk-write (%.1f)\n", $1, $2 / $1, $2 }' 
