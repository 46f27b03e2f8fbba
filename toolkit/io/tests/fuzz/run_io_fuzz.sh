#!/usr/bin/env bash
# Builds the fuzz targets of the descriptor reader and the KJX unpacker with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer and runs each for the given number of
# seconds. Exits non-zero when a target crashes (the input is kept under the build folder).
# Usage: toolkit/io/tests/fuzz/run_io_fuzz.sh SECONDS
set -euo pipefail
seconds=${1:?usage: run_io_fuzz.sh SECONDS}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
build=${ZELMIC_FUZZ_BUILD:-$root/build/io-fuzz}
cxx=${CXX_FUZZ:-clang++}
mkdir -p "$build"
build=$(cd "$build" && pwd)  # the KJX target changes its folder: paths must be absolute

flags=(-std=c++20 -g -O1 -I"$root" -pthread -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
io_sources=("$root/toolkit/io/descriptors.cpp" "$root/toolkit/io/files.cpp" "$root/toolkit/io/kjx.cpp"
            "$root/toolkit/io/pending_writes.cpp" "$root/toolkit/io/byte_paths.cpp"
            "$root/toolkit/io/commit_journal.cpp" "$root/toolkit/io/commit_recovery.cpp" "$root/toolkit/io/held_folders.cpp"
            "$root/toolkit/io/interruptions.cpp"
            "$root/toolkit/console.cpp" "$root/toolkit/unicode.cpp" "$root/toolkit/name_path.cpp"
            "$root/toolkit/assembler/descriptors.cpp" "$root/toolkit/fileio.cpp"
            "$root"/toolkit/java/*.cpp)
"$cxx" "${flags[@]}" "$here/descriptor_fuzz.cpp" "${io_sources[@]}" -o "$build/descriptor_fuzz"
"$cxx" "${flags[@]}" "$here/kjx_fuzz.cpp" "${io_sources[@]}" -o "$build/kjx_fuzz"

# Seeds: a jam, a jad, a descriptor with keys across lines and comments, and archives.
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds/descriptor" "$seeds/kjx"
printf 'AppName = Game\r\nAppClass = game.Main\r\n' >"$seeds/descriptor/jam"
printf 'MIDlet-1: A, /a.png, a.A\nMIDlet-2: B, /b.png, b/B\nMIDlet-Jar-Size: 12\n' >"$seeds/descriptor/jad"
printf '# c\n\n  Key\nOther = v # x\nAppClass\n: X\n' >"$seeds/descriptor/lines"
printf 'KJX\022\005g.kjx\000\003\005g.jadabcPKjar' >"$seeds/kjx/plain"
printf 'KJX\022\005g.kjx\000\003\005../.jadabcPKjar' >"$seeds/kjx/parent"
printf 'KJX\022\005g.kjx\001\000\005g.jadabc' >"$seeds/kjx/short"

status=0
for target in descriptor kjx; do
    corpus=$build/corpus-$target
    mkdir -p "$corpus"
    echo "fuzzing $target for $seconds s"
    if ! "$build/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -max_len=8192 -close_fd_mask=1 \
        -artifact_prefix="$build/crash-$target-" -print_final_stats=0 "$corpus" "$seeds/$target" \
        >"$build/$target.log" 2>&1; then
        echo "fuzz target $target failed; see $build/$target.log"
        tail -40 "$build/$target.log"
        status=1
    fi
done
exit $status
