# Shared setting of the wine checks, which run the cross-built programs under wine beside
# the native ones. Sourced by a check script with NATIVE_BIN and WINDOWS_BIN as its first
# two arguments, after it has set anything wine must see at start-up (LANG, for example).
#
# wine_compare_start LABEL: absolute `native` and `windows` folders, a temporary folder
# `tmp` removed at exit, a fresh wine prefix and home in it (wholly set up before the
# checks), the counters `passed` and `failed`, and `pass`/`fail MESSAGE` (a failure is
# printed after "LABEL failed: ").
# wine_compare_end: prints the counts; its status tells whether every check passed.
# check NAME STATUS PROGRAM FOLDER ARGS...: both builds of PROGRAM run with ARGS in a copy
# of FOLDER and must end with STATUS, the same standard output and the same files.

. "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"

wine_compare_start() {
    wine_compare_label=$1
    native=$(cd "$arg_native" && pwd)
    windows=$(cd "$arg_windows" && pwd)
    tmp=$(mktemp -d)
    trap 'wineserver -k >/dev/null 2>&1; timeout "$ZELMIC_WINE_DEADLINE" wineserver -w >/dev/null 2>&1
          chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
    export WINEPREFIX=$tmp/prefix HOME=$tmp/home WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
    mkdir -p "$HOME"
    wine_prefix_ready
    passed=0
    failed=0
}

pass() { passed=$((passed + 1)); }
fail() {
    failed=$((failed + 1))
    echo "$wine_compare_label failed: $*"
}

wine_compare_end() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

check() {
    local name=$1 status=$2 program=$3 folder=$4
    shift 4
    rm -rf "$tmp/n" "$tmp/w"
    cp -r "$folder" "$tmp/n"
    cp -r "$folder" "$tmp/w"
    (cd "$tmp/n" && "$native/$program" "$@" >"$tmp/n.out" 2>&1; echo $? >"$tmp/n.rc")
    (cd "$tmp/w" && wine "$windows/$program.exe" "$@" >"$tmp/w.out" 2>&1; echo $? >"$tmp/w.rc")
    # The program name differs between the builds; compare what follows it.
    sed -i "s|^.*$program\(\.exe\)\{0,1\} \[cwd\]| [cwd]|" "$tmp/n.out" "$tmp/w.out"
    if [ "$(cat "$tmp/n.rc")" = "$status" ] && cmp -s "$tmp/n.out" "$tmp/w.out" && cmp -s "$tmp/n.rc" "$tmp/w.rc" &&
        diff -r "$tmp/n" "$tmp/w" >/dev/null; then
        pass
    else
        fail "$name $program (status $(cat "$tmp/n.rc") vs $(cat "$tmp/w.rc"))"
        diff "$tmp/n.out" "$tmp/w.out" | head -5
        diff -rq "$tmp/n" "$tmp/w" | head -5
    fi
}
