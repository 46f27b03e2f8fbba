#!/usr/bin/env bash
# Runs the cross-built console tools under wine on a Japanese system (ANSI code page 932)
# in a working folder whose name holds double-byte characters, "C:\ソフト\表示\work": the
# second bytes of ソ (0x83 0x5C) and 表 (0x95 0x5C) are "\". Each run must leave the same
# files as the native tool's run in a plain folder.
# Usage: tests/cp932_paths_wine_check.sh NATIVE_BIN WINDOWS_BIN
set -u
arg_native=$1 arg_windows=$2
here=$(cd "$(dirname "$0")" && pwd)
# With LANG Japanese and LC_ALL unset, wine's ANSI code page is 932.
export LANG=ja_JP.UTF-8
unset LC_ALL
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
    localedef -i ja_JP -f UTF-8 ja_JP.UTF-8 || { echo "cp932 paths wine check: no ja_JP.UTF-8 locale"; exit 1; }
fi
. "$here/support/wine_compare.sh"
wine_compare_start "cp932 paths wine check"

# The Windows folder and where wine keeps it.
win_work='C:\ソフト\表示\work'
unix_work=$WINEPREFIX/drive_c/ソフト/表示/work

# The fixture program: classes in the default package and in a package folder.
cldc=$native/../platform_libraries/iappli_lib/classes
mkdir -p "$tmp/app"
ecj -1.3 -nowarn -bootclasspath "$cldc" -d "$tmp/app" \
    $(find "$here/../name_shortener/tests/fixtures/inherit" -name '*.java') || exit 1
printf 'AppName = Inherit\nAppClass = Main\n' >"$tmp/app/app.jam"
classes=$(cd "$tmp/app" && find . -name '*.class' | sed 's|^\./||' | sort)
# The same with the descriptor named 表示.jam.
cp -r "$tmp/app" "$tmp/app-jp"
mv "$tmp/app-jp/app.jam" "$tmp/app-jp/表示.jam"
# The stack map tool's fixture: the corpus's shapes.
mkdir -p "$tmp/shapes"
ecj -1.3 -inlineJSR -nowarn -encoding UTF-8 -bootclasspath "$cldc" -d "$tmp/shapes" \
    $(find "$here/corpus/shapes" -name '*.java') >/dev/null || exit 1
shapes=$(cd "$tmp/shapes" && find . -name '*.class' | sed 's|^\./||' | sort)
# Names under the Windows working folder, "\" between the parts.
under_work() { for c in "$@"; do printf '%s\\%s\n' "$win_work" "${c//\//\\}"; done; }
absolute=$(under_work $classes)

# check NAME PROGRAM FIXTURE NATIVE_ARGS -- WINDOWS_ARGS: the native program runs from $tmp
# with its first argument a copy $tmp/n of FIXTURE, the Windows one from C:\ with the copy
# in the Japanese folder; both must end with status 0 and leave the same files.
check() {
    local name=$1 program=$2 fixture=$3
    shift 3
    local nargs=() wargs=()
    while [ "$1" != -- ]; do nargs+=("$1"); shift; done
    shift
    wargs=("$@")
    rm -rf "$tmp/n" "$WINEPREFIX/drive_c/ソフト"
    cp -r "$fixture" "$tmp/n"
    mkdir -p "$(dirname "$unix_work")"
    cp -r "$fixture" "$unix_work"
    (cd "$tmp" && "$native/$program" "$tmp/n" "${nargs[@]}" >"$tmp/n.out" 2>&1; echo $? >"$tmp/n.rc")
    (cd "$WINEPREFIX/drive_c" && wine "$windows/$program.exe" "$win_work" "${wargs[@]}" >"$tmp/w.out" 2>&1; echo $? >"$tmp/w.rc")
    if [ "$(cat "$tmp/n.rc")" = 0 ] && [ "$(cat "$tmp/w.rc")" = 0 ] && diff -r "$tmp/n" "$unix_work" >/dev/null &&
        ! diff -r -q "$fixture" "$tmp/n" >/dev/null; then
        pass
    else
        fail "$name (status $(cat "$tmp/n.rc") vs $(cat "$tmp/w.rc"))"
        iconv -f CP932 -t UTF-8 -c "$tmp/w.out" | head -3
        diff -rq "$tmp/n" "$unix_work" | head -3
    fi
}

# shellcheck disable=SC2086
{
    check "brevix, names relative to the folder" brevix "$tmp/app" app.jam $classes -- app.jam $classes
    check "brevix, names under the folder" brevix "$tmp/app" app.jam $classes -- "$win_work\\app.jam" $absolute
    # A wildcard whose last part starts with 表: the folder's name is cut before it, not in it.
    check "brevix, a wildcard ending in a double-byte character" brevix "$tmp/app-jp" 表示.jam $classes -- \
        "$win_work\\表*.jam" $absolute
    check "zelmic, names relative to the folder" zelmic "$tmp/app" -normal app.jam $classes -- -normal app.jam $classes
    check "zelmic, names under the folder" zelmic "$tmp/app" -normal app.jam $classes -- -normal "$win_work\\app.jam" $absolute
    check "corlet, names relative to the folder" corlet "$tmp/shapes" $shapes -- $shapes
    check "corlet, names under the folder" corlet "$tmp/shapes" $shapes -- $(under_work $shapes)
    # The wildcard search keeps the folder's name before the names it finds.
    check "corlet, wildcards under the folder" corlet "$tmp/shapes" "$tmp/n/*.class" "$tmp/n/shapes/*.class" -- \
        "$win_work\\*.class" "$win_work\\shapes\\*.class"
}

# A missing working folder is reported with its name, status 10.
(cd "$WINEPREFIX/drive_c" && wine "$windows/brevix.exe" 'C:\ソフト\無い' app.jam Main.class >"$tmp/w.out" 2>&1
 echo $? >"$tmp/w.rc")
if [ "$(cat "$tmp/w.rc")" = 10 ] && iconv -f CP932 -t UTF-8 "$tmp/w.out" | grep -q 'C:\\ソフト\\無い: No such file or directory'; then
    pass
else
    fail "missing folder (status $(cat "$tmp/w.rc")): $(iconv -f CP932 -t UTF-8 -c "$tmp/w.out" | head -2)"
fi

# kapsor and unkapsor in the folder: the same archive as the native kapsor for the same
# names, and the archive named by its whole path (its name's last character 表 ends in "\")
# unpacks to the same files.
rm -rf "$tmp/n" "$WINEPREFIX/drive_c/ソフト"
mkdir -p "$tmp/n/app" "$unix_work/app"
head -c 3000 /dev/urandom >"$tmp/n/app/g.jar"
printf 'MIDlet-Name: g\nMIDlet-Jar-URL: g.jar\nMIDlet-Jar-Size: 3000\n' >"$tmp/n/app/g.jad"
cp "$tmp/n/app/"* "$unix_work/app/"
(cd "$tmp/n" && "$native/kapsor" g.kjx app/g.jad app/g.jar >/dev/null 2>&1)
(cd "$unix_work" && wine "$windows/kapsor.exe" g.kjx app/g.jad app/g.jar >/dev/null 2>&1)
if cmp -s "$tmp/n/g.kjx" "$unix_work/g.kjx"; then pass; else fail "kapsor in the folder"; fi
(cd "$unix_work" && wine "$windows/kapsor.exe" "$win_work\\表.kjx" app/g.jad app/g.jar >"$tmp/w.out" 2>&1
 echo $? >"$tmp/w.rc")
mkdir -p "$unix_work/unpacked/app"  # unkapsor makes no folders
(cd "$unix_work/unpacked" && wine "$windows/unkapsor.exe" "$win_work\\表.kjx" >/dev/null 2>&1)
if [ "$(cat "$tmp/w.rc")" = 0 ] && [ -f "$unix_work/表.kjx" ] && cmp -s "$tmp/n/app/g.jad" "$unix_work/unpacked/app/g.jad" &&
    cmp -s "$tmp/n/app/g.jar" "$unix_work/unpacked/app/g.jar" && [ -z "$(ls -A "$unix_work" | grep -v '^\(app\|g.kjx\|表.kjx\|unpacked\)$')" ]; then
    pass
else
    fail "kapsor and unkapsor with the archive's whole path (status $(cat "$tmp/w.rc")): $(ls -A "$unix_work" | tr '\n' ' ')"
fi

wine_compare_end
