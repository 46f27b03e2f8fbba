#!/bin/sh
# Benchmark of the stack map tool on methods whose exception handlers are costly to give
# frames to (not a timed test): gen_handler_shapes.py writes each as a class of its own,
#   nest N         N levels of try-in-catch, each try holding one instruction that cannot throw
#   chain N        a loop moving a String down 100 object locals, with N arraylength
#                  instructions and N copies of one handler entry over the loop
# each beside a plain method of about the same code (nest-plain: as many bytes without
# handlers; chain-plain: the same loop without the handler entries). corlet runs on each as
# a whole process, on a fresh copy; each line gives the class size, wall time, CPU time and
# peak memory. With OLD_BUILD (a folder whose bin/ holds a corlet, built or copied), the same
# runs with that corlet follow each line, and the two builds' classes must be the same bytes.
#
# Usage: handler_bench.sh BUILD_FOLDER [OLD_BUILD_FOLDER]
#        (NESTS="500 1000 2000 4000" and ENTRIES="250 500 1000 2000" set the sizes)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BUILD_FOLDER [OLD_BUILD_FOLDER]" >&2; exit 2; }
build=$(cd "$1" && pwd)
old=${2:+$(cd "$2" && pwd)}
nests=${NESTS:-500 1000 2000 4000}
entries=${ENTRIES:-250 500 1000 2000}
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmic-handler-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

ninja -C "$build" corlet >/dev/null
[ -z "$old" ] || [ -x "$old/bin/corlet" ] || { echo "no $old/bin/corlet" >&2; exit 2; }

# measure BIN FOLDER: prints "wall_seconds cpu_seconds peak_kb" of corlet on FOLDER/C.class.
measure() {
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$1/bin/corlet" "$2" C.class >"$work/log" 2>&1 ||
        { tail -n 5 "$work/log"; echo "corlet failed on $2"; exit 1; }
    awk '{ printf "%8.2f s %8.2f s cpu %7d KB", $1, $2 + $3, $4 }' "$work/time"
}

run() {
    kind=$1
    size=$2
    rm -rf "$work/in" "$work/new" "$work/old"
    python3 "$here/gen_handler_shapes.py" "$work/in" C "$kind" "$size"
    bytes=$(python3 -c 'import sys; d=open(sys.argv[1],"rb").read(); print(len(d))' "$work/in/C.class")
    cp -r "$work/in" "$work/new"
    line=$(printf '%-12s %5s %7s B class' "$kind" "$size" "$bytes")
    line="$line $(measure "$build" "$work/new")"
    if [ -n "$old" ]; then
        cp -r "$work/in" "$work/old"
        line="$line   old: $(measure "$old" "$work/old")"
        cmp -s "$work/new/C.class" "$work/old/C.class" || { echo "$line"; echo "the two builds wrote different classes"; exit 1; }
    fi
    echo "$line"
}

for n in $nests; do
    run nest "$n"
    run nest-plain "$n"
done
for n in $entries; do
    run chain "$n"
    run chain-plain "$n"
done
