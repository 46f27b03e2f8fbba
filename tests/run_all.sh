#!/usr/bin/env bash
# Builds the suite natively (with AddressSanitizer and UndefinedBehaviorSanitizer) and for
# Windows, runs every test, the Windows programs under wine and the fuzz targets for a
# bounded time. Exits non-zero when anything fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELMIC_BUILD:-$root/build/test}
build_win=${ZELMIC_BUILD_WIN:-$root/build/windows}
jobs=$(nproc)

cmake -S "$root" -B "$build" -G Ninja -DZELMIC_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build"
(cd "$build" && ctest --output-on-failure -j "$jobs")

cmake -S "$root" -B "$build_win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >/dev/null
ninja -C "$build_win"
bash "$root/tests/wine_check.sh" "$build/bin" "$build_win/bin"
