#!/bin/sh
# Size table of the test corpus (a benchmark, not a test): every program of tests/corpus and
# the phone applications of tests/corpus/phone with programs of their own, compiled with
# ecj -1.3 -inlineJSR against the stub classes of their target (the CLDC programs and the
# i-appli: the standard DoCoMo build; the MIDlet: the KDDI Phase 3 build), then
#   original                the compiled classes
#   brevix + corlet         brevix, then corlet
#   -normal, -strong        brevix, zelmic -normal or -strong, then corlet
#   ProGuard 6.2.2          shrink, optimize (class merging included, 3 passes, access
#                           modification allowed), obfuscate, -microedition, keeping only the
#                           entry point (the main class, the descriptor's i-appli or MIDlet
#                           class), the classes the program creates by name and the names of
#                           the exception classes that the exceptions program prints
# Each result, with the program's resource files, is packed the same way (Python's zipfile,
# deflate level 9, entries sorted, no manifest) and run again (java -Xverify:all; the phone
# applications through tests/support/PhoneLauncher.java): a result that does not print what
# the original printed is marked "!". Prints a Markdown table of jar sizes in bytes.
#
# Usage: sizes_bench.sh BUILD_FOLDER
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BUILD_FOLDER" >&2; exit 2; }
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmic-sizes-bench-XXXXXX")
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT

ninja -C "$build" brevix corlet zelmic brevixp30 corletp30 zelmicp30 >/dev/null
ecj -1.8 -proc:none -nowarn -d "$work/launcher" "$root/tests/support/PhoneLauncher.java"

# pack FOLDER JAR: every file but the descriptor, sorted, deflated at level 9.
pack() {
    python3 - "$1" "$2" <<'PY'
import os, sys, zipfile
root, jar = sys.argv[1], sys.argv[2]
files = []
for d, _, fs in os.walk(root):
    for f in fs:
        p = os.path.relpath(os.path.join(d, f), root)
        if p not in ("app.jam", "app.jad"):
            files.append(p)
with zipfile.ZipFile(jar, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for p in sorted(files):
        z.write(os.path.join(root, p), p.replace(os.sep, "/"))
PY
    wc -c <"$2" | tr -d ' '
}

# classes FOLDER: the class files below FOLDER, relative to it.
classes() { (cd "$1" && find . -name '*.class' | sed 's|^\./||' | sort); }

# run FOLDER: what the program prints, started from the main class that the folder's
# descriptor names (brevix renames it); the library and the descriptor's name come from the
# caller.
run() {
    if [ "$main" = Main ]; then
        java -Xverify:all -cp "$1" "$(sed -n 's/^AppClass *= *//p' "$1/app.jam" | tr -d '\r')" 2>&1 || echo "status $?"
    else
        java -Xverify:all -cp "$1:$library:$work/launcher" PhoneLauncher "$1/$descriptor" 2>&1 || echo "status $?"
    fi
}

# pipeline FOLDER SUFFIX [OPTION]: brevix, zelmic with OPTION (none: no zelmic), corlet.
pipeline() {
    (
        cd "$1"
        # shellcheck disable=SC2046
        "$build/bin/brevix$2" . "$descriptor" $(classes .) >../brevix.log 2>&1 || { echo brevix; exit 1; }
        if [ -n "${3:-}" ]; then
            # shellcheck disable=SC2046
            "$build/bin/zelmic$2" . "$3" "$descriptor" $(classes .) >../zelmic.log 2>&1 || { echo zelmic; exit 1; }
        fi
        # shellcheck disable=SC2046
        "$build/bin/corlet$2" . $(classes .) >../corlet.log 2>&1 || { echo corlet; exit 1; }
    )
}

# cell FOLDER: the packed size, "!" when the program no longer prints what it printed.
cell() {
    size=$(pack "$1" "$1.jar")
    if [ "$(run "$1")" = "$expected" ]; then echo "$size"; else echo "$size !"; fi
}

echo "| program | original | brevix + corlet | -normal | -strong | ProGuard 6.2.2 |"
echo "| --- | ---: | ---: | ---: | ---: | ---: |"
entries=""
for d in "$root"/tests/corpus/*/; do
    [ -f "$d/Main.java" ] && entries="$entries $(basename "$d"):$d:app.jam:"
done
entries="$entries phone/screens:$root/tests/corpus/phone/screens:app.jam: phone/menus:$root/tests/corpus/phone/menus:app.jad:p30"
for entry in $entries; do
    name=${entry%%:*}; rest=${entry#*:}
    src=${rest%%:*}; rest=${rest#*:}
    descriptor=${rest%%:*}; suffix=${rest#*:}
    if [ "$suffix" = p30 ]; then library=$build/platform_libraries/iappli_libp30/classes
    else library=$build/platform_libraries/iappli_lib/classes; fi
    w=$work/$(echo "$name" | tr / _)
    mkdir -p "$w"
    # shellcheck disable=SC2046
    ecj -1.3 -inlineJSR -nowarn -encoding UTF-8 -bootclasspath "$library" -d "$w/original" \
        $(find "$src" -name '*.java' | sort)
    [ -d "$src/resources" ] && cp -R "$src/resources/." "$w/original/"
    if [ -f "$src/$descriptor" ]; then
        cp "$src/$descriptor" "$w/original/"
        main=$(sed -n -e 's/^AppClass *= *//p' -e 's/^MIDlet-1:.*, *//p' "$w/original/$descriptor" | tr -d '\r')
    else
        main=Main
        printf 'AppName = Test\nAppClass = Main\n' >"$w/original/app.jam"
    fi
    expected=$(run "$w/original")
    row="| $name | $(cell "$w/original")"
    for step in plain -normal -strong; do
        cp -R "$w/original" "$w/$step"
        option=$step
        [ "$step" = plain ] && option=""
        if ! failed=$(pipeline "$w/$step" "$suffix" $option); then
            row="$row | $failed fails"
            continue
        fi
        row="$row | $(cell "$w/$step")"
    done
    # ProGuard: the entry point, and the classes the named program creates by name.
    keep="-keep public class $main { public static void main(java.lang.String[]); public <init>(); public void start(); protected void startApp(); protected void pauseApp(); protected void destroyApp(boolean); }"
    if [ "$name" = named ]; then
        keep="$keep
-keep class mt.Cards { <init>(); }
-keep class mt.Table
-keep class a { <init>(); }
-keep class mt.plugins.* { <init>(); }
-keeppackagenames mt"
    fi
    # The exceptions program prints its exceptions, and with them their class names.
    [ "$name" = exceptions ] && keep="$keep
-keepnames class * extends java.lang.Throwable"
    cat >"$w/proguard.pro" <<PRO
-injars $w/original(!app.jam,!app.jad)
-outjars $w/proguard
-libraryjars $library
-microedition
-optimizationpasses 3
-allowaccessmodification
$keep
-dontwarn
-dontnote
PRO
    if proguard @"$w/proguard.pro" >"$w/proguard.log" 2>&1; then
        cp "$w/original/$descriptor" "$w/proguard/"
        row="$row | $(cell "$w/proguard") |"
    else
        row="$row | failed |"
    fi
    echo "$row"
done
