#!/usr/bin/env bash
# Runs the cross-built kapsor.exe and unkapsor.exe under wine beside the native programs:
# one round trip must give the same bytes from both, and the failures must give the same
# output and statuses. Usage: kjx_tools/tests/wine_check.sh NATIVE_BIN WINDOWS_BIN
set -u
arg_native=$1 arg_windows=$2
. "$(cd "$(dirname "$0")/../.." && pwd)/tests/support/wine_compare.sh"
wine_compare_start "kjx wine check"

# run SIDE FOLDER PROGRAM ARGS...: runs the native or Windows program in FOLDER, leaving
# FOLDER.out, FOLDER.err and FOLDER.rc beside it.
run() {
    local side=$1 dir=$2 prog=$3
    shift 3
    if [ "$side" = native ]; then
        (cd "$dir" && "$native/$prog" "$@" >"$dir.out" 2>"$dir.err"; echo $? >"$dir.rc")
    else
        (cd "$dir" && wine "$windows/$prog.exe" "$@" >"$dir.out" 2>"$dir.err"; echo $? >"$dir.rc")
    fi
}

# same NAME FILE...: the file exists with the same bytes under n/ and w/.
same() {
    local name=$1
    shift
    for f in "$@"; do
        if [ ! -f "$tmp/n/$f" ] || ! cmp -s "$tmp/n/$f" "$tmp/w/$f"; then
            fail "$name: $f differs"
            return
        fi
    done
    pass
}

# same_run NAME: both runs gave the same status, standard output and standard error.
same_run() {
    if cmp -s "$tmp/n.rc" "$tmp/w.rc" && cmp -s "$tmp/n.out" "$tmp/w.out" && cmp -s "$tmp/n.err" "$tmp/w.err"; then
        pass
    else
        fail "$1 (status $(cat "$tmp/n.rc") vs $(cat "$tmp/w.rc"))"
        diff <(cat "$tmp/n.out" "$tmp/n.err") <(cat "$tmp/w.out" "$tmp/w.err") | head -5
    fi
}

fresh() { rm -rf "$tmp/n" "$tmp/w" && mkdir -p "$tmp/n" "$tmp/w"; }

# Round trip: pack on both sides, compare the archives, unpack each in an empty folder.
fresh
src=$tmp/src
mkdir -p "$src" "$tmp/n/app" "$tmp/w/app"
printf 'MIDlet-1: G, /g.png, g.G\r\nMIDlet-Name: \203Q\201[\203\200\r\n' >"$src/g.jad"
head -c 300000 /dev/urandom >"$src/g.jar"
for s in n w; do cp "$src/g.jad" "$src/g.jar" "$tmp/$s/app/"; done
run native "$tmp/n" kapsor g.kjx app/g.jad app/g.jar
run windows "$tmp/w" kapsor g.kjx app/g.jad app/g.jar
same_run "kapsor round trip"
same "kapsor archive" g.kjx
for s in n w; do
    rm -rf "$tmp/$s/app" && mkdir -p "$tmp/$s/app"
done
run native "$tmp/n" unkapsor g.kjx
run windows "$tmp/w" unkapsor g.kjx
same_run "unkapsor round trip"
same "unkapsor files" app/g.jad app/g.jar
cmp -s "$tmp/w/app/g.jad" "$src/g.jad" && cmp -s "$tmp/w/app/g.jar" "$src/g.jar" && pass ||
    fail "unpacked files differ from the packed ones"

listing=$(printf 'home\nn\nn.err\nn.out\nn.rc\nprefix\nsrc\nw\nw.err\nw.out\nw.rc')
# Failures: each archive unpacked on both sides in a folder holding only it.
kjx() { printf 'KJX%b\005g.kjx%b' "$1" "$2"; }
check_unpack() {
    local name=$1 bytes=$2
    fresh
    printf '%b' "$bytes" >"$tmp/n/g.kjx"
    cp "$tmp/n/g.kjx" "$tmp/w/g.kjx"
    run native "$tmp/n" unkapsor g.kjx
    run windows "$tmp/w" unkapsor g.kjx
    same_run "unkapsor $name"
    # Nothing beside the archive, nothing in the folder above, nothing on drive C:.
    [ "$(ls -A "$tmp/n")" = g.kjx ] && [ "$(ls -A "$tmp/w")" = g.kjx ] && [ "$(ls -A "$tmp")" = "$listing" ] &&
        [ ! -e "$WINEPREFIX/drive_c/g.jad" ] && pass || fail "unkapsor $name left files behind"
}
check_unpack "wrong magic" 'KJY\022\005g.kjx\000\003\005g.jadabcjar'
check_unpack "two bytes" 'KJ'
check_unpack "cut inside the jad" 'KJX\022\005g.kjx\000\011\005g.jadabc'
check_unpack "parent folder" 'KJX\025\005g.kjx\000\003\010..\\g.jadabcjar'
check_unpack "drive" 'KJX\025\005g.kjx\000\003\010C:\\g.jadabcjar'
check_unpack "UNC name" 'KJX\027\005g.kjx\000\003\012\\\\h\\s\\g.jabcjar'
check_unpack "jar over the jad" 'KJX\022\005g.kjx\000\003\005g.JARabcjar'
check_unpack "missing folder" 'KJX\024\005g.kjx\000\003\007d/g.jadabcjar'

# The packer: usage, a missing input, an archive that is an input (under another case on
# Windows too).
fresh
for s in n w; do printf jad >"$tmp/$s/g.jad" && printf jar >"$tmp/$s/g.jar"; done
run native "$tmp/n" kapsor g.kjx g.jad
run windows "$tmp/w" kapsor g.kjx g.jad
sed -i 's|^.*kapsor\(\.exe\)\{0,1\} \[kjx| [kjx|' "$tmp/n.out" "$tmp/w.out"
same_run "kapsor usage"
run native "$tmp/n" kapsor g.kjx missing.jad g.jar
run windows "$tmp/w" kapsor g.kjx missing.jad g.jar
same_run "kapsor missing jad"
run native "$tmp/n" kapsor g.jar g.jad g.jar
run windows "$tmp/w" kapsor g.jar g.jad g.jar
same_run "kapsor archive is the jar"
run windows "$tmp/w" kapsor G.JAR g.jad g.jar
[ "$(cat "$tmp/w.rc")" = 2 ] && [ "$(cat "$tmp/w/g.jar")" = jar ] && pass ||
    fail "kapsor.exe archive is the jar under another case"
[ "$(ls -A "$tmp/w")" = "$(printf 'g.jad\ng.jar')" ] && pass || fail "kapsor.exe created files"

wine_compare_end
