#!/usr/bin/env bash
# Builds for Windows what the front end's wine tests need: zelmicui, its test
# programs and the fifteen tools the compress button runs, and makes the
# ja_JP.UTF-8 locale if it is missing. Usage: wine_build.sh BUILD_FOLDER. A
# cross build needs the native make_library_image: ZELMIC_HOST_BIN names a
# native build's bin folder, otherwise one is built beside the build folder
# (unless the build folder already knows one). On failure prints the end of
# the build log and exits non-zero.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$1

if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
  localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi

log="$build.log"
fail_build() {
  tail -n 40 "$log"
  exit 1
}
host_options=()
if [ -n "${ZELMIC_HOST_BIN:-}" ]; then
  host_options=(-DZELMIC_HOST_BIN="$ZELMIC_HOST_BIN")
elif ! grep -qs '^ZELMIC_HOST_BIN:PATH=.' "$build/CMakeCache.txt"; then
  { cmake -S "$root" -B "$build-host" -G Ninja -DZELMIC_TESTS=OFF &&
    ninja -C "$build-host" make_library_image; } >"$log" 2>&1 || fail_build
  host_options=(-DZELMIC_HOST_BIN="$build-host/bin")
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" "${host_options[@]}" \
  >>"$log" 2>&1 || fail_build
# The tools that the build has (pipeline_tests.sh reports those it lacks).
programs="zelmicui zelmicui_wine_driver zelmicui_test_jar zelmicui_tool_shim"
for tool in brevix zelmic corlet; do
  for suffix in "" 504 505 p25 p30; do
    if ninja -C "$build" -t query "$tool$suffix" >/dev/null 2>&1; then programs="$programs $tool$suffix"; fi
  done
done
# shellcheck disable=SC2086
ninja -C "$build" $programs >>"$log" 2>&1 || fail_build

