#!/usr/bin/env bash
# Runs the cross-built console programs under wine and compares their exit statuses and
# output bytes with the native builds. Usage: tests/wine_check.sh NATIVE_BIN WINDOWS_BIN
set -u
native=$1
windows=$2
tmp=$(mktemp -d)
trap 'wineserver -k >/dev/null 2>&1; timeout "$ZELMIC_WINE_DEADLINE" wineserver -w >/dev/null 2>&1; rm -rf "$tmp"' EXIT
export WINEPREFIX=$tmp/prefix HOME=$tmp/home WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
mkdir -p "$HOME"
. "$(dirname "$0")/support/wine_prefix.sh"
passed=0
failed=0

# check NAME ARGS...: same status, standard output and standard error from both builds.
check() {
    local name=$1
    shift
    (cd "$tmp/work" && "$native/frame_probe" "$@" >"$tmp/n.out" 2>"$tmp/n.err"; echo $? >"$tmp/n.rc")
    (cd "$tmp/work" && wine "$windows/frame_probe.exe" "$@" >"$tmp/w.out" 2>"$tmp/w.err"; echo $? >"$tmp/w.rc")
    # The program name differs between the builds; compare what follows it.
    sed -i 's|^.*frame_probe\(\.exe\)\{0,1\} \[what\]| [what]|' "$tmp/n.out" "$tmp/w.out"
    if cmp -s "$tmp/n.out" "$tmp/w.out" && cmp -s "$tmp/n.rc" "$tmp/w.rc" &&
        { [ "$name" = uncaught ] || cmp -s "$tmp/n.err" "$tmp/w.err"; }; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "wine check failed: $name (status $(cat "$tmp/n.rc") vs $(cat "$tmp/w.rc"))"
        diff <(od -c "$tmp/n.out") <(od -c "$tmp/w.out") | head -5
    fi
}

mkdir -p "$tmp/work"
printf 'one "two three"\n' >"$tmp/work/args.txt"
: >"$tmp/work/A.class"
: >"$tmp/work/B.class"
wine_prefix_ready

check usage
for row in $(seq 1 15); do check "row $row" fail "$row"; done
check response echo @args.txt '*.class' '*.jam'
check sjis sjis
check uncaught uncaught
grep -q "Fatal error: exception Out_of_range" "$tmp/w.err" && passed=$((passed + 1)) ||
    { failed=$((failed + 1)); echo "wine check failed: uncaught report"; }

# corlet.exe writes the same class bytes and output as the native corlet on the same input.
cldc=$native/../platform_libraries/iappli_lib/classes
if [ -x "$native/corlet" ] && [ -d "$cldc" ]; then
    mkdir -p "$tmp/classes"
    ecj -1.3 -inlineJSR -nowarn -encoding UTF-8 -bootclasspath "$cldc" -d "$tmp/classes" \
        $(find "$(dirname "$0")/corpus/shapes" -name '*.java') >/dev/null
    cp -r "$tmp/classes" "$tmp/native-out"
    cp -r "$tmp/classes" "$tmp/windows-out"
    list=$(cd "$tmp/classes" && find . -name '*.class' | sed 's|^\./||' | sort)
    # shellcheck disable=SC2086
    (cd "$tmp/native-out" && "$native/corlet" . $list >"$tmp/n.out"; echo $? >"$tmp/n.rc")
    # shellcheck disable=SC2086
    (cd "$tmp/windows-out" && wine "$windows/corlet.exe" . $list >"$tmp/w.out"; echo $? >"$tmp/w.rc")
    if diff -r "$tmp/native-out" "$tmp/windows-out" >/dev/null && cmp -s "$tmp/n.out" "$tmp/w.out" &&
        cmp -s "$tmp/n.rc" "$tmp/w.rc" && ! diff -r -q "$tmp/classes" "$tmp/native-out" >/dev/null; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "wine check failed: corlet.exe output differs from corlet"
    fi
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
