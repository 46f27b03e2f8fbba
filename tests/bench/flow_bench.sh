#!/bin/sh
# Benchmark of the class merger's flow analysis (not a timed test): generates an application
# of CLASSES classes (default 600), compiles it with ecj -1.3 against the standard target's
# stub classes, then builds its class-flow graph, solves it and marks its unused members
# ROUNDS times (default 5) and prints the best time of each stage and the peak memory.
#
# Usage: flow_bench.sh BUILD_FOLDER [CLASSES] [ROUNDS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BUILD_FOLDER [CLASSES] [ROUNDS]" >&2; exit 2; }
build=$(cd "$1" && pwd)
classes=${2:-600}
rounds=${3:-5}
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmic-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

ninja -C "$build" zelmic_merger zelmic_iappli_lib >/dev/null
g++ -std=c++20 -O2 -I"$repo" "$here/flow_bench.cpp" "$build/merger/libzelmic_merger.a" \
    "$build/platform_libraries/libzelmic_iappli_lib.a" "$build/toolkit/libzelmic_toolkit.a" -o "$work/bench"

python3 "$here/gen_app.py" "$work/src" "$classes"
find "$work/src" -name '*.java' | sort > "$work/sources"
ecj -1.3 -g -nowarn -encoding UTF-8 -bootclasspath "$build/platform_libraries/iappli_lib/classes" \
    -d "$work/classes" @"$work/sources"
find "$work/classes" -name '*.class' | sort > "$work/list"
# shellcheck disable=SC2046
"$work/bench" "$rounds" $(cat "$work/list")
