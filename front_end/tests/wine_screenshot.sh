#!/usr/bin/env bash
# Pictures of zelmicui's dialog and about box under wine with a Japanese font
# (fonts-ipafont-gothic), to check by eye that every text is legible, and of
# the dialog during and after a compression (taken by pipeline_tests.sh, whose
# checks run as well).
# Usage: wine_screenshot.sh OUTPUT_FOLDER  (writes zelmicui-dialog.png,
# zelmicui-about.png, zelmicui-compress-compressing.png and
# zelmicui-compress-finished.png). Builds like run_wine_tests.sh.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
build=${ZELMIC_WINE_BUILD_DIR:-${TMPDIR:-/tmp}/zelmic-front-end-wine}

bash "$here/wine_build.sh" "$build"

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -eu
  BIN=$1 out=$2
  . "$3/wine_env.sh"
  trap wine_stop EXIT
  wine_start
  # A wine desktop window draws the captions itself (Xvfb has no window manager).
  reg add "HKCU\\Software\\Wine\\Explorer" /v Desktop /d Default /f
  reg add "HKCU\\Software\\Wine\\Explorer\\Desktops" /v Default /d 800x600 /f
  shell_folders_set
  jdk_home_with_jar jdk
  jdk_version 1.4 "C:\\jdk"
  driver screenshot "Z:$(printf "%s" "$out" | tr / "\\\\")\\zelmicui"
' screenshot "$build/bin" "$out" "$here"

xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/pipeline_tests.sh" "$build/bin" "$out" >/dev/null || true

for picture in dialog about; do
  python3 "$here/bmp_to_png.py" "$out/zelmicui-$picture.bmp" "$out/zelmicui-$picture.png"
  rm -f "$out/zelmicui-$picture.bmp"
done
echo "pictures in $out"
