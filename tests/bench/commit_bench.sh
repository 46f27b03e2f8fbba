#!/bin/sh
# Benchmark of what a run's commit costs (not a timed test): two builds of the tools, an
# older one and a newer one, run side by side on the same generated applications (default
# 600 and 3000 classes), alternately, ROUNDS times each (default 5), as whole processes on
# fresh copies of the classes (copies made before the clock starts):
#   corlet . <every class>; brevix . app.jam <every class>; zelmic . -normal app.jam <classes>
# It prints, per size and tool, the median wall time of each build and the newer one's over
# the older one's. The difference is the cost of what the newer commit does more.
#
# Usage: commit_bench.sh OLD_BUILD NEW_BUILD [CLASSES...]   (ROUNDS=n in the environment)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: $0 OLD_BUILD NEW_BUILD [CLASSES...]" >&2; exit 2; }
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
shift 2
[ $# -ge 1 ] || set -- 600 3000
rounds=${ROUNDS:-5}
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmic-commit-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
cldc=$new/platform_libraries/iappli_lib/classes

# wall BUILD TOOL ARGS...: runs the tool of the build in $work/run; prints its wall seconds.
wall() {
    build=$1
    tool=$2
    shift 2
    /usr/bin/time -f "%e" -o "$work/time" sh -c 'cd "$0" && exec "$@"' "$work/run" "$build/bin/$tool" "$@" \
        >"$work/log" 2>&1 || { tail -n 5 "$work/log" >&2; echo "$tool failed" >&2; exit 1; }
    cat "$work/time"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for classes in "$@"; do
    src=$work/src$classes
    python3 "$here/gen_app.py" "$src" "$classes"
    find "$src" -name '*.java' | sort >"$src.list"
    main=$(sed -n "1s|^$src/\\(.*\\)\\.java\$|\\1|p" "$src.list" | tr / .)
    ecj -1.3 -inlineJSR -nowarn -encoding UTF-8 -bootclasspath "$cldc" -d "$work/plain" @"$src.list"
    (cd "$work/plain" && find . -name '*.class' | sed 's|^\./||' | sort >"$work/list")
    printf 'AppName = Bench\nAppClass = %s\n' "$main" >"$work/plain/app.jam"
    for tool in corlet brevix zelmic; do
        case $tool in
            corlet) set -- . ;;
            brevix) set -- . app.jam ;;
            zelmic) set -- . -normal app.jam ;;
        esac
        : >"$work/old.times"
        : >"$work/new.times"
        for _ in $(seq "$rounds"); do
            for side in old new; do
                rm -rf "$work/run" && cp -r "$work/plain" "$work/run"
                eval "build=\$$side"
                # shellcheck disable=SC2046
                wall "$build" "$tool" "$@" $(cat "$work/list") >>"$work/$side.times"
            done
        done
        o=$(median <"$work/old.times")
        n=$(median <"$work/new.times")
        echo "$classes $tool $o $n" | awk '{ printf "%5d classes  %-7s old %6.2f s  new %6.2f s  new/old %5.3f\n", $1, $2, $3, $4, $4 / $3 }'
    done
    rm -rf "$work/plain" "$src"
done
