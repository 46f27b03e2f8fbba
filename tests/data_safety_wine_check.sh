#!/usr/bin/env bash
# The data-safety faults that exist on Windows, run with the cross-built programs under wine
# beside the native ones: each run must give the same status and output on both sides and
# leave every file that was there byte for byte as it was (nothing added); a successful run
# must write the same bytes. A read-only descriptor stops even root under wine (it becomes
# the read-only attribute), so that fault is checked on the Windows side alone.
# Usage: tests/data_safety_wine_check.sh NATIVE_BIN WINDOWS_BIN
set -u
arg_native=$1 arg_windows=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/support/wine_compare.sh"
wine_compare_start "data-safety wine check"

# The application: Main uses B; CON is named after a device.
cldc=$native/../platform_libraries/iappli_lib/classes
mkdir -p "$tmp/src" "$tmp/classes"
printf 'public class Main { public static void main(String[] a) { System.out.println(B.g()); } }\n' >"$tmp/src/Main.java"
printf 'public class B { static int g() { return 41; } }\n' >"$tmp/src/B.java"
printf 'public class CON { }\n' >"$tmp/src/CON.java"
ecj -1.3 -nowarn -bootclasspath "$cldc" -d "$tmp/classes" "$tmp/src"/*.java || { echo "ecj failed"; exit 1; }

# prepare FOLDER SETUP: a fresh folder with the classes, a jam and what SETUP adds.
prepare() {
    rm -rf "$1" && mkdir -p "$1"
    cp "$tmp/classes/Main.class" "$tmp/classes/B.class" "$1/"
    printf 'AppName = Game\r\nAppClass = Main\r\n' >"$1/app.jam"
    (cd "$1" && eval "$2")
}
# listing FOLDER: every file with its checksum, every folder.
listing() { (cd "$1" && find . -mindepth 1 \( -type d -printf 'd %p\n' \) -o \( -type f -exec md5sum {} + \) | sort); }

# check NAME SETUP STATUS PROGRAM ARGS...: both sides from the same folder, the same status
# and output, the status expected, and every file as it was.
check() {
    local name=$1 setup=$2 status=$3 prog=$4
    shift 4
    prepare "$tmp/n" "$setup"
    prepare "$tmp/w" "$setup"
    local before
    before=$(listing "$tmp/n")
    (cd "$tmp/n" && "$native/$prog" "$@" >"$tmp/n.out" 2>"$tmp/n.err"; echo $? >"$tmp/n.rc")
    (cd "$tmp/w" && wine "$windows/$prog.exe" "$@" >"$tmp/w.out" 2>"$tmp/w.err"; echo $? >"$tmp/w.rc")
    if [ "$(cat "$tmp/w.rc")" != "$status" ] || ! cmp -s "$tmp/n.rc" "$tmp/w.rc" || ! cmp -s "$tmp/n.out" "$tmp/w.out" ||
        ! cmp -s "$tmp/n.err" "$tmp/w.err"; then
        fail "$name (status $(cat "$tmp/n.rc") vs $(cat "$tmp/w.rc"), expected $status)"
        diff <(cat "$tmp/n.out" "$tmp/n.err") <(cat "$tmp/w.out" "$tmp/w.err") | head -5
        return
    fi
    if [ "$(listing "$tmp/n")" != "$before" ] || [ "$(listing "$tmp/w")" != "$before" ]; then
        fail "$name: files changed"
        return
    fi
    pass
}

kjx() { printf 'KJX%b\005g.kjx%b' "$1" "$2" >g.kjx; }
check "brevix, a folder in the way" 'mkdir b.class' 10 brevix . app.jam Main.class B.class
check "brevix, two files of one class" 'cp Main.class Copy.class' 1 brevix . app.jam Main.class Copy.class
check "corlet, a response file that includes itself" 'echo "B.class @r.txt" >r.txt' 2 corlet . @r.txt
check "corlet, a class named after a device" "cp '$tmp/classes/CON.class' Dev.class" 1 corlet . B.class Dev.class
check "unkapsor, a folder in the way of the jar" \
    "printf 'own\r\n' >app.jad; mkdir app.jar; kjx '\\024' '\\000\\003\\007app.jadabcjar'" 3 unkapsor g.kjx
check "unkapsor, a device name stored" "kjx '\\024' '\\000\\003\\007CON.jadabcjar'" 3 unkapsor g.kjx
check "unkapsor, a response file that is a folder" 'mkdir d' 2 unkapsor @d

# A read-only descriptor: refused before anything is written.
prepare "$tmp/w" 'chmod a-w app.jam'
before=$(listing "$tmp/w")
(cd "$tmp/w" && wine "$windows/brevix.exe" . app.jam Main.class B.class >"$tmp/w.out" 2>&1; echo $? >"$tmp/w.rc")
if [ "$(cat "$tmp/w.rc")" = 10 ] && grep -q '^app.jam: Permission denied' "$tmp/w.out" &&
    [ "$(listing "$tmp/w")" = "$before" ]; then
    pass
else
    fail "brevix.exe, a read-only descriptor (status $(cat "$tmp/w.rc"))"
    head -3 "$tmp/w.out"
fi
chmod -R u+w "$tmp/w"

# Device names as inputs, which name a file elsewhere: on Windows they open the device, and
# each is refused as no regular file before anything is written.
# win_only NAME SETUP STATUS OUTPUT PROGRAM ARGS...: the Windows build alone.
win_only() {
    local name=$1 setup=$2 status=$3 output=$4 prog=$5
    shift 5
    prepare "$tmp/w" "$setup"
    local before
    before=$(listing "$tmp/w")
    (cd "$tmp/w" && wine_deadline=$ZELMIC_WINE_DEADLINE wine "$windows/$prog.exe" "$@" >"$tmp/w.out" 2>&1 </dev/null; echo $? >"$tmp/w.rc")
    if [ "$(cat "$tmp/w.rc")" = "$status" ] && [ "$(cat "$tmp/w.out")" = "$(printf "$output")" ] &&
        [ "$(listing "$tmp/w")" = "$before" ]; then
        pass
    else
        fail "$prog.exe, $name (status $(cat "$tmp/w.rc"))"
        head -3 "$tmp/w.out"
    fi
}
not_regular=': not a regular file, not read'
win_only "NUL as a class file" '' 10 "NUL$not_regular" brevix . app.jam Main.class NUL
win_only "nul.jam as the descriptor" '' 10 "nul.jam$not_regular" zelmic . -normal nul.jam Main.class B.class
win_only "aux.class as a class file" '' 10 "aux.class$not_regular" corlet . B.class aux.class
win_only "NUL as the jar" 'printf "MIDlet-1: G, /g.png, Main\r\n" >app.jad' 10 "NUL$not_regular" kapsor g.kjx app.jad NUL
win_only "NUL as the archive" '' 3 "NUL$not_regular\ndescription file broken" unkapsor NUL

# Links to folders, which wine shows as reparse points: a consumed class behind a link to a
# folder that the run is not in, named relatively (both sides) and by its full drive path
# (the Windows side), is refused alike, naming the link as the path does.
behind_link='mkdir o && mv B.class o/ && ln -s o lib'
check "brevix, a consumed class behind a link" "$behind_link" 10 brevix . app.jam Main.class lib/B.class
full_w="Z:$(printf '%s' "$tmp/w" | tr / '\\')"
win_only "a consumed class behind a link, full drive path" "$behind_link" 10 \
    "$(printf '%s' "$full_w\\lib: is a symbolic link; nothing is written through it" | sed 's/\\/\\\\/g')" \
    brevix . app.jam Main.class "$full_w\\lib\\B.class"

# A work folder reached through a link and named by its full drive path is followed: the
# same bytes as the native run in a folder named relatively.
prepare "$tmp/n" ''
prepare "$tmp/w" ''
rm -f "$tmp/WL" && ln -s "$tmp/w" "$tmp/WL"
full_wl="Z:$(printf '%s' "$tmp/WL" | tr / '\\')"
(cd "$tmp/n" && "$native/brevix" . app.jam Main.class B.class >/dev/null)
(cd "$tmp" && wine "$windows/brevix.exe" "$full_wl" "$full_wl\\app.jam" "$full_wl\\Main.class" "$full_wl\\B.class" \
    >"$tmp/w.out" 2>&1; echo $? >"$tmp/w.rc")
if [ "$(cat "$tmp/w.rc")" = 0 ] && [ "$(listing "$tmp/n")" = "$(listing "$tmp/w")" ]; then
    pass
else
    fail "brevix.exe in a work folder reached through a link, full drive paths (status $(cat "$tmp/w.rc"))"
    head -3 "$tmp/w.out"
fi

# Success: the same bytes on both sides, and nothing beside them.
prepare "$tmp/n" ''
prepare "$tmp/w" ''
(cd "$tmp/n" && "$native/brevix" . app.jam Main.class B.class >/dev/null && "$native/corlet" . a.class b.class >/dev/null)
(cd "$tmp/w" && wine "$windows/brevix.exe" . app.jam Main.class B.class >/dev/null &&
    wine "$windows/corlet.exe" . a.class b.class >/dev/null)
if [ "$(listing "$tmp/n")" = "$(listing "$tmp/w")" ] && [ "$(ls "$tmp/w" | tr '\n' ' ')" = "a.class app.jam b.class " ]; then
    pass
else
    fail "brevix and corlet results differ"
    diff <(listing "$tmp/n") <(listing "$tmp/w") | head -5
fi

# A commit killed at its first, middle and last step (commit_probe, killed as TerminateProcess
# kills): the next run of a tool that reads there (a corlet that then fails on a missing
# class) puts every file back, in both folders of the commit, byte for byte. The wine server
# starts afresh before each run, so that wine numbers each run's process as it numbered the
# killed one (32): the next run must still tell the dead run's files from its own.
fresh_server() {
    wineserver -k >/dev/null 2>&1
    timeout "$ZELMIC_WINE_DEADLINE" wineserver -w >/dev/null 2>&1
    wineserver -p
}
killed_layout='mkdir sub && cp B.class sub/C.class'
for step in 1 2 3; do
    prepare "$tmp/w" "$killed_layout"
    before=$(listing "$tmp/w")
    fresh_server
    (cd "$tmp/w" && wine "$windows/commit_probe.exe" "$step" kill Main.class app.jam -sub/C.class >/dev/null 2>&1)
    fresh_server
    (cd "$tmp/w" && wine "$windows/corlet.exe" . Main.class Missing.class >"$tmp/w.out" 2>&1; echo $? >"$tmp/w.rc")
    if [ "$(cat "$tmp/w.rc")" = 10 ] && [ "$(listing "$tmp/w" | grep -v '/\.~zelmic-')" = "$before" ] &&
        [ -z "$(listing "$tmp/w" | grep -F '.jnl')" ]; then
        pass
    else
        fail "a commit killed at step $step, then corlet.exe (status $(cat "$tmp/w.rc"))"
        diff <(echo "$before") <(listing "$tmp/w") | head -5
    fi
done

# A folder that a run commits in cannot be renamed by another program while the run is held
# in its commit; the run ends whole.
prepare "$tmp/w" "$killed_layout"
(cd "$tmp/w" && wine "$windows/commit_probe.exe" 2 hold Main.class sub/C.class >"$tmp/p.out" 2>&1; echo $? >"$tmp/p.rc") &
probe=$!
for _ in $(seq 1 600); do [ -e "$tmp/w/held.flag" ] && break; sleep 0.1; done
(cd "$tmp/w" && wine cmd /c move sub sub2 >/dev/null 2>&1)
wait "$probe"
if [ "$(cat "$tmp/p.rc")" = 0 ] && [ -d "$tmp/w/sub" ] && [ ! -e "$tmp/w/sub2" ] &&
    [ "$(cat "$tmp/w/sub/C.class")" = "new sub/C.class" ]; then
    pass
else
    fail "a folder renamed during a held commit (probe status $(cat "$tmp/p.rc"))"
    ls "$tmp/w"
fi

wine_compare_end
