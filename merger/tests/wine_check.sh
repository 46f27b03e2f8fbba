#!/usr/bin/env bash
# Runs the cross-built zelmic programs under wine and compares their exit statuses, output and
# the files they leave with the native builds'.
# Usage: merger/tests/wine_check.sh NATIVE_BIN WINDOWS_BIN
set -u
arg_native=$1 arg_windows=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/support/wine_compare.sh"
wine_compare_start "wine check"

cldc=$native/../platform_libraries/iappli_lib/classes

# The corpus program "members", and a class whose superclass no platform library has.
mkdir -p "$tmp/app" "$tmp/ext/src/ext" "$tmp/bad/g"
ecj -1.3 -nowarn -encoding UTF-8 -bootclasspath "$cldc" -d "$tmp/app" \
    $(find "$root/tests/corpus/members" -name '*.java' | sort) || exit 1
printf 'AppName = Members\r\nAppClass = Main\r\n' >"$tmp/app/app.jam"
printf 'package ext; public class Lib {}\n' >"$tmp/ext/src/ext/Lib.java"
printf 'package g; public class B extends ext.Lib { public void go() {} }\n' >"$tmp/ext/src/B.java"
ecj -1.3 -nowarn -bootclasspath "$cldc" -d "$tmp/ext" "$tmp/ext/src/ext/Lib.java" || exit 1
ecj -1.3 -nowarn -bootclasspath "$cldc" -classpath "$tmp/ext" -d "$tmp/bad" "$tmp/ext/src/B.java" || exit 1
cp "$tmp/app/Main.class" "$tmp/bad/"
printf 'AppClass = Main\r\n' >"$tmp/bad/app.jam"
classes=$(cd "$tmp/app" && find . -name '*.class' | sed 's|^\./||' | sort)
for program in zelmic zelmic504 zelmic505 zelmicp25 zelmicp30; do
    # shellcheck disable=SC2086
    check merge 0 "$program" "$tmp/app" . -normal app.jam $classes
done
# shellcheck disable=SC2086
check suppressed 0 zelmic "$tmp/app" . -normal_suppress_EU app.jam $classes
check usage 0 zelmic "$tmp/app" . -normal
check bad-option 14 zelmic "$tmp/app" . -Normal app.jam Main.class
check missing-class-file 10 zelmic "$tmp/app" . -normal app.jam None.class
check missing-library-class 6 zelmic "$tmp/bad" . -normal app.jam Main.class g/B.class

# The failed run above left every file as it was.
rm -rf "$tmp/w"
cp -r "$tmp/bad" "$tmp/w"
(cd "$tmp/w" && wine "$windows/zelmic.exe" . -normal app.jam Main.class g/B.class >/dev/null 2>&1)
if diff -r "$tmp/bad" "$tmp/w" >/dev/null; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
    echo "wine check failed: a failed run changed the folder"
fi

# On a case-blind file system the output Main.class is the input main.class: it must survive.
rm -rf "$tmp/w"
mkdir -p "$tmp/w"
cp "$tmp/app/Main.class" "$tmp/w/main.class"
cp "$tmp/app/app.jam" "$tmp/w/"
# shellcheck disable=SC2046
(cd "$tmp/app" && cp $(ls | grep -v '^Main.class$' | grep '\.class$') "$tmp/w/")
rest=$(cd "$tmp/w" && ls | grep '\.class$' | grep -v '^main.class$' | sort)
# shellcheck disable=SC2086
(cd "$tmp/w" && wine "$windows/zelmic.exe" . -normal app.jam main.class $rest >/dev/null 2>&1)
written=$(cd "$tmp/w" && ls | grep -ix 'main.class')
if [ -n "$written" ] && [ -s "$tmp/w/$written" ]; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
    echo "wine check failed: output over an input of another case; left: $(ls "$tmp/w")"
fi

wine_compare_end
