#!/bin/sh
# Compiles the test programs of this folder with ecj -1.3 (class file version 45.3) into one
# folder per program: OUT/<program>/, with the main class Main in the default package. A
# program's resources/ folder is copied into OUT/<program>/ beside the classes.
#
# Usage: compile.sh OUT [--inline-jsr] [PROGRAM...]
#   --inline-jsr  inline finally blocks instead of compiling them to jsr/ret subroutines
#   PROGRAM       the names of the programs to compile (default: every folder here)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 OUT [--inline-jsr] [PROGRAM...]" >&2; exit 2; }
out=$1
shift
jsr=""
if [ "${1:-}" = "--inline-jsr" ]; then
    jsr="-inlineJSR"
    shift
fi
if [ $# -eq 0 ]; then
    set --
    for d in "$here"/*/; do
        [ -f "$d/Main.java" ] && set -- "$@" "$(basename "$d")"
    done
fi
for program in "$@"; do
    src="$here/$program"
    [ -f "$src/Main.java" ] || { echo "no program $program" >&2; exit 2; }
    mkdir -p "$out/$program"
    # shellcheck disable=SC2046
    ecj -1.3 $jsr -g -nowarn -encoding UTF-8 -d "$out/$program" \
        $(find "$src" -name '*.java' | sort)
    if [ -d "$src/resources" ]; then
        cp -R "$src/resources/." "$out/$program/"
    fi
done
