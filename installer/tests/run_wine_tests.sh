#!/usr/bin/env bash
# Builds the installer (with the eighteen programs it carries) and its test
# driver for Windows with mingw-w64 and runs the wine tests under a virtual X
# display. Needs wine, wine64, xvfb, g++-mingw-w64-x86-64-posix and the
# ja_JP.UTF-8 locale (made here if missing). Prints "N passed, N failed" last;
# exits non-zero when a test failed.
# ZELMIC_WINE_BUILD_DIR chooses the Windows build folder; a new one needs
# ZELMIC_HOST_BIN, the bin folder of a native build (see tests/run_all.sh).
# ZELMIC_WINE_DEADLINE (seconds, default 300) bounds each wait for wine.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${ZELMIC_WINE_BUILD_DIR:-${TMPDIR:-/tmp}/zelmic-installer-wine}

if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
  localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi

configure=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake")
if [ -n "${ZELMIC_HOST_BIN:-}" ]; then configure+=(-DZELMIC_HOST_BIN="$ZELMIC_HOST_BIN"); fi
log="$build.log"
if ! { cmake -S "$root" -B "$build" -G Ninja "${configure[@]}" &&
       ninja -C "$build" installer installer_wine_driver; } >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "0 passed, 1 failed"
  exit 1
fi

xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/wine_tests.sh" "$build/bin" "$build/installer/programs"
