#!/usr/bin/env bash
# Builds zelmicui, its test programs and the fifteen tools the compress button
# runs for Windows with mingw-w64, and runs the wine tests under a virtual X
# display: the dialog's (wine_tests.sh) and the compression pipeline's
# (pipeline_tests.sh). Needs wine, wine64, xvfb, g++-mingw-w64-x86-64-posix,
# libz-mingw-w64-dev, ecj, a JDK, unzip and the ja_JP.UTF-8 locale (made here
# if missing). Prints "N passed, N failed" last; exits non-zero when a test
# failed. ZELMIC_WINE_BUILD_DIR chooses the build folder; a cross build needs
# the native make_library_image: ZELMIC_HOST_BIN names a native build's bin
# folder, otherwise one is built beside the build folder. Pictures of a
# compression are left in the build folder's "pictures". Each wait for wine
# ends when its condition holds; ZELMIC_WINE_DEADLINE (seconds, default 300)
# is how long one may last before its check fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${ZELMIC_WINE_BUILD_DIR:-${TMPDIR:-/tmp}/zelmic-front-end-wine}

bash "$here/wine_build.sh" "$build" || { echo "0 passed, 1 failed"; exit 1; }

status=0
xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/wine_tests.sh" "$build/bin" | tee "$build.dialog.out" || status=1
# Pictures of the dialog during and after a compression are kept in $build/pictures.
xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/pipeline_tests.sh" "$build/bin" "$build/pictures" |
  tee "$build.pipeline.out" || status=1
counts() { sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p' "$1" | tail -n 1; }
read -r p1 f1 <<<"$(counts "$build.dialog.out")"
read -r p2 f2 <<<"$(counts "$build.pipeline.out")"
echo "$((${p1:-0} + ${p2:-0})) passed, $((${f1:-1} + ${f2:-1})) failed"
exit $status
