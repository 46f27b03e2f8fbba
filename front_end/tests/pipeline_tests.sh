#!/usr/bin/env bash
# zelmicui's compress button under wine, with the suite's real tools: the
# program folder "C:\Program Files\Zelmic" has every tool behind
# zelmicui_tool_shim, which logs each run (program, progress position, folder,
# command line), and the JDK's jar tool is zelmicui_test_jar behind the same
# shim. A second installation in C:\ソフト\表示\Zelmic (the second bytes of ソ
# and 表 are 0x5C) compresses the KDDI MIDlet: every tool runs in its work
# folder. A copy of zelmicui alone in C:\ソフト runs the cases that end before
# the tools: its work folder is made and cleared there. Checks the order,
# arguments and level of the programs, the progress positions, the messages,
# the files left for the user, and that the shrunk classes run under
# java -Xverify:all as the originals did.
# Usage: pipeline_tests.sh BIN_DIR [PICTURE_FOLDER] (inside an X display; BIN_DIR
# is the Windows build's bin folder). With PICTURE_FOLDER, pictures of the
# dialog during and after a compression are written there. Prints each check
# and "N passed, N failed".
set -u
BIN=$(cd "$1" && pwd)
pictures=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/wine_env.sh"
trap wine_stop EXIT
tmp=$wine_tmp/pipeline
mkdir -p "$tmp"

passed=0
failed=0
# check NAME COMMAND...: the command's success is the check's.
check() {
  local name=$1
  shift
  if "$@" >/dev/null 2>&1; then
    echo "ok - $name"
    passed=$((passed + 1))
  else
    echo "FAIL - $name"
    failed=$((failed + 1))
  fi
}
same() { [ "$1" = "$2" ] || { printf 'expected: %s\n   found: %s\n' "$2" "$1" >&2; return 1; }; }
report_same() { # report_same NAME FOUND EXPECTED
  if [ "$2" = "$3" ]; then check "$1" true; else check "$1" false; printf '  expected: %s\n  found:    %s\n' "$3" "$2"; fi
}

tools="brevix brevix504 brevix505 brevixp25 brevixp30 zelmic zelmic504 zelmic505 zelmicp25 zelmicp30
       corlet corlet504 corlet505 corletp25 corletp30"
missing=""
for tool in $tools zelmicui zelmicui_wine_driver zelmicui_tool_shim zelmicui_test_jar; do
  [ -f "$BIN/$tool.exe" ] || missing="$missing $tool.exe"
done
if [ -n "$missing" ]; then
  echo "FAIL - programs missing from the build:$missing"
  echo "0 passed, 1 failed"
  exit 1
fi
stubs_docomo=$BIN/../platform_libraries/iappli_lib/classes
stubs_kddi=$BIN/../platform_libraries/iappli_libp30/classes

wine_start
program="$drive_c/Program Files/Zelmic"
mkdir -p "$program/real" "$drive_c/jdk/bin/real" "$drive_c/ソフト"
cp "$BIN/zelmicui.exe" "$program/"
cp "$BIN/zelmicui.exe" "$drive_c/ソフト/"
install_tool() { cp "$BIN/zelmicui_tool_shim.exe" "$program/$1.exe"; }
for tool in $tools; do
  install_tool "$tool"
  cp "$BIN/$tool.exe" "$program/real/"
done
program_cp932="$drive_c/ソフト/表示/Zelmic"
mkdir -p "$program_cp932"
cp -r "$program/." "$program_cp932/"
cp "$BIN/zelmicui_tool_shim.exe" "$drive_c/jdk/bin/jar.exe"
cp "$BIN/zelmicui_test_jar.exe" "$drive_c/jdk/bin/real/jar.exe"
jdk_clear
jdk_version 1.4.2 'C:\jdk'
shell_folders_set
export ZELMIC_SHIM_LOG='C:\calls.txt'
calls="$drive_c/calls.txt"
folder='C:\Program Files\Zelmic'
work="$folder\work"
exe="$folder\zelmicui.exe"

# Presses the compress button of $exe: compress DESCRIPTOR TARGET_ID LEVEL_ID
# [OPTIONS] (see the driver); its output is kept in $out, the calls in $log.
compress() {
  : >"$calls"
  out=$(wine 'C:\zelmic\zelmicui_wine_driver.exe' "$exe" compress "$@" 2>/dev/null |
        iconv -f CP932 -t UTF-8 -c | tr -d '\r')
  log=$(iconv -f CP932 -t UTF-8 -c "$calls" | tr -d '\r')
  printf '%s\n' "$out" | grep -E '^(FAIL|message:)'
  if printf '%s\n' "$out" | grep -q '^FAIL'; then failed=$((failed + 1)); fi
}
field() { printf '%s\n' "$out" | sed -n "s/^$1: //p" | head -n "${2:-1}" | tail -n 1; }
call() { printf '%s\n' "$log" | sed -n "${1}p"; }                     # the Nth logged run
call_head() { call "$1" | cut -d'|' -f1-3; }                            # name|progress|folder
call_words() { call "$1" | cut -d'|' -f4- | grep -o '"[^"]*"' | tr -d '"'; } # its quoted words
jar_names() { (cd "$1" && jar tf "$2") | grep -v '/$' | sort; }
# The same file bytes as a saved copy.
unchanged() { cmp -s "$1" "$2"; }

# ---- A DoCoMo application: the bundled example, standard target, level "高" ----
apps="$drive_c/apps"
mkdir -p "$apps" "$tmp/hello"
ecj -1.3 -inlineJSR -nowarn -encoding UTF-8 -bootclasspath "$stubs_docomo" -d "$tmp/hello" \
    $(find "$root/examples/hello/src" -name '*.java') || exit 1
(cd "$tmp/hello" && jar cf "$apps/hello.jar" hello)
cp "$root/examples/hello/hello.jam" "$apps/hello.jam"
cp "$apps/hello.jar" "$tmp/hello-original.jar"
mkdir -p "$tmp/harness"
ecj -1.3 -nowarn -bootclasspath "$stubs_docomo" -d "$tmp/harness" "$here/fixtures/harness/RunIappli.java" || exit 1
before=$(java -Xverify:all -cp "$tmp/harness:$stubs_docomo:$tmp/hello" RunIappli hello.HelloApp 2>&1)

picture_option=""
if [ -n "$pictures" ]; then
  mkdir -p "$pictures"
  reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
  reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f
  picture_option="pictures=Z:$(cd "$pictures" && pwd | tr / '\\')\\zelmicui-compress"
  export ZELMIC_SHIM_HOLD=corlet.exe
fi
compress 'C:\apps\hello.jam' 1010 1015 $picture_option
unset ZELMIC_SHIM_HOLD
size=$(stat -c %s "$apps/hello.jar")
report_same "hello: the final message gives the jar's size" "$(field message)" "圧縮終了(ファイルサイズ $size バイト)"
report_same "hello: information icon" "$(field icon)" information
report_same "hello: progress 100 while the message is shown, 0 after" \
  "$(field 'progress shown with the message') $(field 'progress after')" "100 0"
report_same "hello: five programs in order, each at its progress position in the work folder" \
  "$(for i in 1 2 3 4 5; do call_head $i; done; call 6)" \
  "jar.exe|30|$work
brevix.exe|40|$work
zelmic.exe|50|$work
corlet.exe|70|$work
jar.exe|90|$work"
report_same "hello: the jar is unpacked with xf" "$(call_words 1 | tr '\n' ' ')" "C:\\jdk\\bin\\jar.exe xf $work\\hello.jar "
report_same "hello: brevix gets the work folder, the jam and every class file" \
  "$(call_words 2 | head -n 3 | tr '\n' ' ')$(call_words 2 | tail -n +4 | sort | tr '\n' ' ')" \
  "$folder\\brevix.exe $work $work\\hello.jam $work\\hello\\Greeting.class $work\\hello\\HelloApp.class $work\\hello\\HelloCanvas.class "
report_same "hello: zelmic runs with -strong" "$(call_words 3 | head -n 4 | tr '\n' ' ')" \
  "$folder\\zelmic.exe $work -strong $work\\hello.jam "
report_same "hello: corlet gets the work folder" "$(call_words 4 | head -n 2 | tr '\n' ' ')" "$folder\\corlet.exe $work "
report_same "hello: the jar is packed with cfM" "$(call_words 5 | head -n 3 | tr '\n' ' ')" "C:\\jdk\\bin\\jar.exe cfM $work\\hello.jar "
mkdir -p "$tmp/hello-after"
(cd "$tmp/hello-after" && unzip -q "$apps/hello.jar")
report_same "hello: corlet's class files are the ones packed" \
  "$(call_words 4 | tail -n +3 | sed 's/^.*\\work\\//' | tr '\\' / | sort)" \
  "$(jar_names "$tmp" "$apps/hello.jar" | grep '\.class$')"
report_same "hello: every file of the work folder but the jam and jar is packed, the manifest included" \
  "$(call_words 5 | tail -n +4 | tr '\\' / | sort)" "$(jar_names "$tmp" "$apps/hello.jar")"
check "hello: the manifest is in the new jar" test -f "$tmp/hello-after/META-INF/MANIFEST.MF"
check "hello: the new jar is smaller" test "$size" -lt "$(stat -c %s "$tmp/hello-original.jar")"
check "hello: unzip tests the new jar" unzip -tq "$apps/hello.jar"
check "hello: the new jar's entries are deflated" sh -c "unzip -v '$apps/hello.jar' | grep -q Defl"
jam=$(cat "$apps/hello.jam")
app_class=$(printf '%s\n' "$jam" | sed -n 's/^AppClass = //p')
report_same "hello: AppSize and LastModified updated, the other entries kept (the tools write AppClass first)" "$jam" \
  "AppClass = $app_class
AppName = Hello
AppVer = 1.0
PackageURL = hello.jar
AppSize = $size
LastModified = $(LC_ALL=C date -r "$apps/hello.jar" '+%a, %d %b %Y %H:%M:%S')"
check "hello: AppClass is a short name" sh -c "printf '%s' '$app_class' | grep -qx '[a-z][a-zA-Z]*'"
after=$(java -Xverify:all -cp "$tmp/harness:$stubs_docomo:$tmp/hello-after" RunIappli "$app_class" 2>&1)
report_same "hello: the shrunk i-appli starts under java -Xverify:all as the original did" "$after" "$before"
check "hello: nothing is left beside the user's files or the work folder" \
  sh -c "[ \"\$(ls '$apps')\" = 'hello.jam
hello.jar' ] && [ ! -e '$program/work-files.txt' ]"

# ---- A KDDI MIDlet with its jad: Phase 3, level "標準", in a folder whose name holds 0x5C,
# compressed by the installation in C:\ソフト\表示\Zelmic ----
kddi="$drive_c/表示"
mkdir -p "$kddi" "$tmp/game/res"
ecj -1.3 -nowarn -bootclasspath "$stubs_kddi" -d "$tmp/game" $(find "$here/fixtures/game/src" -name '*.java') || exit 1
printf 'level data\n' >"$tmp/game/res/data.txt"
printf 'not packed\n' >"$tmp/game/res/x.JAR"
printf 'not packed\n' >"$tmp/game/y.Kjx"
(cd "$tmp/game" && jar cf "$kddi/game.jar" app res y.Kjx)
cp "$here/fixtures/game/game.jad" "$kddi/game.jad"
game_before=$(java -Xverify:all -cp "$stubs_kddi:$tmp/game" app.Game 2>&1)
folder='C:\ソフト\表示\Zelmic'
work="$folder\work"
exe="$folder\zelmicui.exe"
compress 'C:\表示\game.jad' 1019 1012
size=$(stat -c %s "$kddi/game.jar")
report_same "game: the final message gives the jar's size" "$(field message)" "圧縮終了(ファイルサイズ $size バイト)"
report_same "game: the Phase 3 programs, the class merger with -normal" \
  "$(call_words 2 | head -n 1) $(call_words 3 | head -n 3 | tr '\n' ' ')$(call_words 4 | head -n 1)" \
  "$folder\\brevixp30.exe $folder\\zelmicp30.exe $work -normal $folder\\corletp30.exe"
report_same "game: x.JAR and y.Kjx are not packed, the other files are" \
  "$(jar_names "$tmp" "$kddi/game.jar" | grep -v '\.class$' | tr '\n' ' ')" 'META-INF/MANIFEST.MF res/data.txt '
jad=$(cat "$kddi/game.jad")
report_same "game: MIDlet-Jar-Size updated" "$(printf '%s\n' "$jad" | grep '^MIDlet-Jar-Size')" "MIDlet-Jar-Size: $size"
midlet=$(printf '%s\n' "$jad" | sed -n 's/^MIDlet-1: .*,//p' | tr -d ' ')
mkdir -p "$tmp/game-after"
(cd "$tmp/game-after" && unzip -q "$kddi/game.jar")
check "game: the MIDlet class has a short name" sh -c "[ -n '$midlet' ] && [ -f '$tmp/game-after/$midlet.class' ]"
game_after=$(java -Xverify:all -cp "$stubs_kddi:$tmp/game-after" "$midlet" 2>&1)
report_same "game: the shrunk MIDlet runs under java -Xverify:all as the original did" "$game_after" "$game_before"
report_same "game: every tool ran in the work folder C:\ソフト\表示\Zelmic\work" \
  "$(for i in 2 3 4; do call_head $i | cut -d'|' -f3; done | sort -u)" "$work"
folder='C:\Program Files\Zelmic'
work="$folder\work"
exe="$folder\zelmicui.exe"

# ---- Failures: one message each, the user's files untouched ----
save_user_files() { cp "$apps/$1.jam" "$tmp/$1.jam.saved"; cp "$apps/$1.jar" "$tmp/$1.jar.saved"; }
user_files_unchanged() { unchanged "$apps/$1.jam" "$tmp/$1.jam.saved" && unchanged "$apps/$1.jar" "$tmp/$1.jar.saved"; }
fresh_app() { # fresh_app NAME: the original example under another name
  cp "$tmp/hello-original.jar" "$apps/$1.jar"
  cp "$root/examples/hello/hello.jam" "$apps/$1.jam"
  save_user_files "$1"
}

# A jam without AppClass: the name shortener ends with status 3.
fresh_app broken
grep -v '^AppClass' "$apps/broken.jam" >"$tmp/broken.jam" && cp "$tmp/broken.jam" "$apps/broken.jam"
save_user_files broken
compress 'C:\apps\broken.jam' 1010 1012
report_same "broken jam: phase 1 message" "$(field message)" "JAM ファイルまたは JAD ファイルが壊れています。(Phase = 1)"
report_same "broken jam: warning icon, progress back to 0" "$(field icon) $(field 'progress after')" "warning 0"
report_same "broken jam: the packer does not run" "$(printf '%s\n' "$log" | cut -d'|' -f1 | tr '\n' ' ')" "jar.exe brevix.exe "
check "broken jam: the user's files are byte-identical" user_files_unchanged broken

# The cases that end before the tools run, with the program in C:\ソフト: the
# work folder is made there and cleared.
exe='C:\ソフト\zelmicui.exe'
cp932_work="$drive_c/ソフト/work"

# The first compression of this copy makes its work folder; a relative
# descriptor path is taken in it, and so refused.
drive_before=$({ ls "$drive_c"; ls "$drive_c/ソフト"; echo work; } | sort)
compress 'inside.jam' 1010 1012
report_same "a relative descriptor path is taken in the work folder, and refused" "$(field message)" \
  'JAM ファイルを inside.jam から C:\ソフト\work\inside.jam へコピーできません。'
check "the work folder C:\ソフト\work is made" test -d "$cp932_work"
report_same "no other folder is made (none cut at the 0x5C byte of ソ)" \
  "$({ ls "$drive_c"; ls "$drive_c/ソフト"; } | sort)" "$drive_before"

# A file of the work folder held open cannot be deleted.
fresh_app locked
compress 'C:\apps\locked.jam' 1010 1012 'lock=C:\ソフト\work\held.txt'
report_same "held file: the clearing stops the compression" "$(field message)" "作業用ディレクトリに削除できないファイルがあります。"
report_same "held file: warning icon, progress back to 0" "$(field icon) $(field 'progress after')" "warning 0"
check "held file: no program runs" test -z "$log"
check "held file: the user's files are byte-identical" user_files_unchanged locked

# A descriptor inside the work folder is refused before the folder is cleared.
cp "$apps/locked.jam" "$cp932_work/inside.jam"
cp "$apps/locked.jar" "$cp932_work/inside.jar"
compress 'C:\ソフト\work\inside.jam' 1010 1012
report_same "descriptor in the work folder: the copy message" "$(field message)" \
  'JAM ファイルを C:\ソフト\work\inside.jam から C:\ソフト\work\inside.jam へコピーできません。'
check "descriptor in the work folder: it is kept" cmp "$cp932_work/inside.jam" "$apps/locked.jam"
check "descriptor in the work folder: the folder is not cleared" test -f "$cp932_work/held.txt"
check "descriptor in the work folder: no program runs" test -z "$log"
exe="$folder\\zelmicui.exe"

# The same through the folder's short (8.3) name.
cp "$apps/locked.jam" "$program/work/inside.jam"
short=$(wine 'C:\zelmic\zelmicui_wine_driver.exe' "$exe" short-path "$work\\inside.jam" 2>/dev/null |
        tr -d '\r' | sed -n 's/^short path: //p')
compress "$short" 1010 1012
report_same "descriptor in the work folder by its short name ($short): refused, kept" \
  "$(field message) $(cmp -s "$program/work/inside.jam" "$apps/locked.jam" && echo kept)" \
  "JAM ファイルを $short から $work\\inside.jam へコピーできません。 kept"

# A program that cannot be started: status-15 text with its phase, never
# waited for; three runs in a row leave no handles behind.
fresh_app nostart
rm "$program/corlet.exe"
compress 'C:\apps\nostart.jam' 1010 1012 runs=3
report_same "missing stack map tool: status-15 text, phase 3, each time" \
  "$(field message 1) / $(field message 2) / $(field message 3)" \
  "内部エラーが発生しました。(Phase = 3) / 内部エラーが発生しました。(Phase = 3) / 内部エラーが発生しました。(Phase = 3)"
report_same "missing stack map tool: no handle is left open by a run ($(field handles 1), $(field handles 2), $(field handles 3) handles)" \
  "$(field handles 3) $([ "$(field handles 1)" -gt 0 ] && echo counted)" "$(field handles 2) counted"
check "missing stack map tool: the user's files are byte-identical" user_files_unchanged nostart
install_tool corlet

# Statuses outside 1 to 15 from a tool, and a failing jar tool.
for status in 999 16 0xC0000005; do
  ZELMIC_SHIM_STATUS=zelmic.exe:$status compress 'C:\apps\nostart.jam' 1010 1012
  report_same "class merger status $status: status-15 text, phase 2" "$(field message)" "内部エラーが発生しました。(Phase = 2)"
done
ZELMIC_SHIM_STATUS=jar.exe:1 compress 'C:\apps\nostart.jam' 1010 1012
report_same "jar tool failing to unpack" "$(field message)" "JAR ファイルが壊れています。"
ZELMIC_SHIM_STATUS='jar.exe cfM:1' compress 'C:\apps\nostart.jam' 1010 1012
report_same "jar tool failing to pack, after the three tools" \
  "$(field message) $(printf '%s\n' "$log" | cut -d'|' -f1 | tr '\n' ' ')" \
  "JAR ファイルを作成できません。 jar.exe brevix.exe zelmic.exe corlet.exe jar.exe "
check "failing tools: the user's files are byte-identical" user_files_unchanged nostart

# An archive with an entry outside the folder: refused by the jar tool, nothing written.
python3 - "$apps/evil.jar" <<'EOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("ok.txt", "fine")
    z.writestr("../../evil.txt", "outside")
EOF
cp "$apps/nostart.jam" "$apps/evil.jam"
compress 'C:\apps\evil.jam' 1010 1012
report_same "entry outside the work folder: the jar is broken" "$(field message)" "JAR ファイルが壊れています。"
check "entry outside the work folder: nothing is written" sh -c "[ ! -e '$drive_c/evil.txt' ] && [ ! -e '$program/evil.txt' ] && [ ! -e '$program/work/ok.txt' ]"
python3 - "$tmp/absolute.jar" <<'EOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("/absolute.txt", "x")
EOF
mkdir -p "$drive_c/unpack"
cp "$tmp/absolute.jar" "$drive_c/unpack/"
check "test jar tool: an absolute entry name is refused" \
  sh -c "cd '$drive_c/unpack' && ! wine '$BIN/zelmicui_test_jar.exe' xf absolute.jar && [ ! -e '$drive_c/absolute.txt' ] && [ ! -e '$drive_c/unpack/absolute.txt' ]"

# The copy back: when the new jar cannot be put beside the user's jar, neither
# the descriptor nor the jar changes.
fresh_app copyback
mkdir "$apps/copyback.jar.tmp"
compress 'C:\apps\copyback.jam' 1010 1012
report_same "copy back refused: the jar message" "$(field message)" "JAR ファイルをコピーできません。"
check "copy back refused: the descriptor and the jar are byte-identical" user_files_unchanged copyback
rmdir "$apps/copyback.jar.tmp"

# More class files than a command line holds: the lists go in a response file
# beside the work folder, which is not packed.
mkdir -p "$tmp/many/src/many/parts"
{
  printf 'package many;\npublic class Main {\n  public static void main(String[] a) {\n    int sum = 0;\n'
  for i in $(seq 0 299); do printf '    sum += many.parts.PartNumber%03d.value();\n' "$i"; done
  printf '    System.out.println("sum " + sum);\n  }\n}\n'
} >"$tmp/many/src/many/Main.java"
for i in $(seq 0 299); do
  printf 'package many.parts;\npublic class PartNumber%03d extends RuntimeException { static int seed = %d; public static int value() { return seed * 3 + 1; } }\n' "$i" "$i" \
    >"$tmp/many/src/many/parts/PartNumber$(printf %03d "$i").java"
done
mkdir -p "$tmp/many/classes"
ecj -1.3 -nowarn -bootclasspath "$stubs_docomo" -d "$tmp/many/classes" $(find "$tmp/many/src" -name '*.java') || exit 1
(cd "$tmp/many/classes" && jar cf "$apps/many.jar" many)
printf 'AppName = Many\nAppSize = 1\nAppClass = many.Main\n' >"$apps/many.jam"
many_before=$(java -Xverify:all -cp "$tmp/many/classes" many.Main 2>&1)
compress 'C:\apps\many.jam' 1010 1012
size=$(stat -c %s "$apps/many.jar")
report_same "301 classes: compressed" "$(field message)" "圧縮終了(ファイルサイズ $size バイト)"
report_same "301 classes: every program gets its files in a response file" \
  "$(for i in 2 3 4 5; do call_words $i | tail -n 1; done | tr '\n' ' ')" \
  "@$folder\\work-files.txt @$folder\\work-files.txt @$folder\\work-files.txt @$folder\\work-files.txt "
report_same "301 classes: all packed, the response file neither packed nor left" \
  "$(jar_names "$tmp" "$apps/many.jar" | grep -c '\.class$') $(jar_names "$tmp" "$apps/many.jar" | grep -c work-files) $(ls "$program" | grep -c work-files)" "301 0 0"
mkdir -p "$tmp/many/after"
(cd "$tmp/many/after" && unzip -q "$apps/many.jar")
many_class=$(sed -n 's/^AppClass = //p' "$apps/many.jam")
report_same "301 classes: the shrunk program runs under java -Xverify:all as the original did" \
  "$(java -Xverify:all -cp "$tmp/many/after" "$many_class" 2>&1)" "$many_before"

for picture in compressing finished; do
  if [ -n "$pictures" ] && [ -f "$pictures/zelmicui-compress-$picture.bmp" ]; then
    python3 "$here/bmp_to_png.py" "$pictures/zelmicui-compress-$picture.bmp" "$pictures/zelmicui-compress-$picture.png"
    rm -f "$pictures/zelmicui-compress-$picture.bmp"
  fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
