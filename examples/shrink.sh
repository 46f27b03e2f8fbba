#!/usr/bin/env bash
# Shrinks an example application with the programs in BIN, as the front end's pipeline does
# in its work folder: compiles the sources with ecj -1.3 -inlineJSR against the standard
# DoCoMo library, packs the original jar, runs the name shortener, the class merger and the
# stack map tool, packs the result and prints the size of the classes after each step and of
# both jars.
# Usage: examples/shrink.sh BIN EXAMPLE_FOLDER
set -euo pipefail
bin=$(cd "$1" && pwd)
example=$(cd "$2" && pwd)
name=$(basename "$example")
library=$bin/../platform_libraries/iappli_lib/classes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/classes" "$work/out"
ecj -1.3 -inlineJSR -nowarn -encoding UTF-8 -bootclasspath "$library" -d "$work/classes" \
    $(find "$example/src" -name '*.java' | sort)
(cd "$work/classes" && jar cfM "$work/out/$name-original.jar" .)

cp -r "$work/classes/." "$work/out/"
cp "$example/$name.jam" "$work/out/$name.jam"
cd "$work/out"
classes() { find . -name '*.class' | sed 's|^\./||' | sort; }
# shellcheck disable=SC2046
sizes() { echo "   $(classes | wc -l) classes, $(cat $(classes) | wc -c) bytes"; }
echo "== compiled"
sizes
echo "== brevix"
# shellcheck disable=SC2046
"$bin/brevix" . "$name.jam" $(classes)
sizes
echo "== zelmic -strong (class-info listing in zelmic.log)"
# shellcheck disable=SC2046
"$bin/zelmic" . -strong "$name.jam" $(classes) >"$work/zelmic.log"
tail -n 1 "$work/zelmic.log"
sizes
echo "== corlet"
# shellcheck disable=SC2046
"$bin/corlet" . $(classes) | grep -c '^verifying class' | sed 's/$/ classes given stack maps/'
sizes
# shellcheck disable=SC2046
jar cfM "$name.jar" $(classes)
echo "== result"
echo "original jar: $(wc -c <"$name-original.jar") bytes"
echo "shrunk jar:   $(wc -c <"$name.jar") bytes"
echo "classes: $(classes | tr '\n' ' ')"
echo "$name.jam:"
cat "$name.jam"
