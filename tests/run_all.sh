#!/usr/bin/env bash
# Builds the suite natively (with AddressSanitizer and UndefinedBehaviorSanitizer) and for
# Windows, runs every test, the Windows programs under wine and the fuzz targets for a
# bounded time. Exits non-zero when anything fails. The wine checks wait for wine as long
# as a busy machine needs, up to ZELMIC_WINE_DEADLINE seconds (300) a wait. A compiler warning
# fails the native, the Release and the Windows build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELMIC_BUILD:-$root/build/test}
build_win=${ZELMIC_BUILD_WIN:-$root/build/windows}
jobs=$(nproc)

cmake -S "$root" -B "$build" -G Ninja -DZELMIC_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
ninja -C "$build"
(cd "$build" && ctest --output-on-failure -j "$jobs")

# corlet and brevix replace the global allocator outside sanitizer builds
# (toolkit/memory/small_objects.cpp): their tests run on a Release build too, and so do the
# tables that run the console tools as users get them.
build_rel=${ZELMIC_BUILD_RELEASE:-$root/build/release-tests}
cmake -S "$root" -B "$build_rel" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
ninja -C "$build_rel" corlet corlet504 corlet505 corletp25 corletp30 \
    brevix brevix504 brevix505 brevixp25 brevixp30 zelmic kapsor unkapsor \
    corlet_test corlet_corpus_test corlet_valid_programs_test corlet_order_test brevix_test renaming_test \
    interrupted_commit_test data_safety_test commit_recovery_test
(cd "$build_rel/stack_map_tool" && ctest --output-on-failure -j "$jobs")
(cd "$build_rel/name_shortener" && ctest --output-on-failure -j "$jobs")
# The kill, interruption, swap and data-safety tables on the static programs users run.
(cd "$build_rel" && ctest --output-on-failure -j "$jobs" \
    -R '^(InterruptedCommit|DataSafety|CommitRecovery|SharedFolderRuns|PlantedRecords)\.')
# The class merger on a fixed set of random programs: each runs the same before and after
# zelmic -normal, zelmic -strong and brevix + zelmic -strong + corlet. A failure here is
# reported at the end, after the other checks have run.
random_status=0
bash "$root/tests/random_programs/run.sh" "$build_rel/bin" \
    "$build_rel/platform_libraries/iappli_lib/classes" 1 300 || random_status=$?

# The Windows build takes the platform library converter from the native build.
cmake -S "$root" -B "$build_win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DZELMIC_HOST_BIN="$build/bin" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
ninja -C "$build_win"
bash "$root/tests/wine_check.sh" "$build/bin" "$build_win/bin"
bash "$root/kjx_tools/tests/wine_check.sh" "$build/bin" "$build_win/bin"
bash "$root/name_shortener/tests/wine_check.sh" "$build/bin" "$build_win/bin"
bash "$root/merger/tests/wine_check.sh" "$build/bin" "$build_win/bin"
bash "$root/tests/data_safety_wine_check.sh" "$build/bin" "$build_win/bin"
bash "$root/tests/cp932_paths_wine_check.sh" "$build/bin" "$build_win/bin"
ZELMIC_WINE_BUILD_DIR="$build_win" bash "$root/front_end/tests/run_wine_tests.sh"
ZELMIC_WINE_BUILD_DIR="$build_win" bash "$root/installer/tests/run_wine_tests.sh"

# Fuzz targets of the readers of outside input and of the class merger, for a bounded time each.
fuzz_seconds=${ZELMIC_FUZZ_SECONDS:-30}
ZELMIC_FUZZ_BUILD="$root/build/fuzz" bash "$root/toolkit/tests/fuzz/run_classfile_fuzz.sh" "$fuzz_seconds"
ZELMIC_FUZZ_BUILD="$root/build/io-fuzz" bash "$root/toolkit/io/tests/fuzz/run_io_fuzz.sh" "$fuzz_seconds"
ZELMIC_FUZZ_BUILD="$root/build/merger-fuzz" bash "$root/merger/tests/fuzz/run_merger_fuzz.sh" "$fuzz_seconds"
if [ "$random_status" -ne 0 ]; then
    echo "random programs: the class merger changed what some programs do (see above)" >&2
    exit "$random_status"
fi
