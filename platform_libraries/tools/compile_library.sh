#!/bin/sh
# Compiles the stub trees of one target library into a folder of class files.
# The trees are overlays: a source file of an earlier tree replaces the file of the same
# path in a later one. The library is compiled against nothing but itself, so a missing
# type or a wrong override fails the build.
#   compile_library.sh OUT_FOLDER TREE_FOLDER...
set -eu
out=$1
shift
rm -rf "$out"
mkdir -p "$out"
list="$out.files"
: >"$list"
seen="$out.seen"
: >"$seen"
for tree in "$@"; do
    (cd "$tree" && find . -name '*.java' | sort) | sed 's|^\./||' | while read -r f; do
        if ! grep -qxF "$f" "$seen"; then
            echo "$f" >>"$seen"
            echo "$tree/$f" >>"$list"
        fi
    done
done
ecj -1.3 -nowarn -bootclasspath "" -d "$out" @"$list"
rm -f "$seen"
