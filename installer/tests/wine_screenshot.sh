#!/usr/bin/env bash
# A picture of the installer's dialog under wine with a Japanese font
# (fonts-ipafont-gothic), to check by eye that every text is legible.
# Usage: wine_screenshot.sh OUTPUT_FOLDER (writes installer-dialog.png). Builds
# like run_wine_tests.sh.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
build=${ZELMIC_WINE_BUILD_DIR:-${TMPDIR:-/tmp}/zelmic-installer-wine}

configure=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake")
if [ -n "${ZELMIC_HOST_BIN:-}" ]; then configure+=(-DZELMIC_HOST_BIN="$ZELMIC_HOST_BIN"); fi
cmake -S "$root" -B "$build" -G Ninja "${configure[@]}" >/dev/null
ninja -C "$build" installer installer_wine_driver >/dev/null

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -eu
  BIN=$1 out=$2
  . "$3/../../front_end/tests/wine_env.sh"
  trap wine_stop EXIT
  wine_prefix_ready
  # A wine desktop window draws the captions itself (Xvfb has no window manager).
  reg add "HKCU\\Software\\Wine\\Explorer" /v Desktop /d Default /f
  reg add "HKCU\\Software\\Wine\\Explorer\\Desktops" /v Default /d 800x600 /f
  wine "$BIN/installer_wine_driver.exe" "$BIN/installer.exe" screenshot \
    "Z:$(printf "%s" "$out" | tr / "\\\\")\\installer" | iconv -f CP932 -t UTF-8 -c | tr -d "\r"
' screenshot "$build/bin" "$out" "$here"

python3 "$root/front_end/tests/bmp_to_png.py" "$out/installer-dialog.bmp" "$out/installer-dialog.png"
rm -f "$out/installer-dialog.bmp"
echo "picture in $out"
