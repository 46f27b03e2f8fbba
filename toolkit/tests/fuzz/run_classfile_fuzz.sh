#!/usr/bin/env bash
# Builds the class file reader's fuzz target with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for a bounded time, starting from the seed corpus.
# Usage: run_classfile_fuzz.sh [seconds (default 60)] [build folder]
# Exits non-zero when the build fails or the fuzzer finds a crash, a leak or a timeout.
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${2:-${ZELMIC_FUZZ_BUILD:-$root/build/fuzz}}
mkdir -p "$build"

clang++ -std=c++20 -O1 -g -I"$root" \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer \
    "$here/classfile_fuzz.cpp" \
    "$root/toolkit/classfile.cpp" "$root/toolkit/constant.cpp" "$root/toolkit/fileio.cpp" \
    "$root/toolkit/io/byte_paths.cpp" "$root/toolkit/io/files.cpp" \
    "$root/toolkit/io/commit_journal.cpp" "$root/toolkit/io/commit_recovery.cpp" "$root/toolkit/io/held_folders.cpp" "$root/toolkit/io/interruptions.cpp" \
    "$root/toolkit/unicode.cpp" "$root/toolkit/name_path.cpp" \
    "$root/toolkit/assembler/descriptors.cpp" "$root/toolkit/assembler/decoder.cpp" \
    "$root/toolkit/assembler/disassembly.cpp" "$root"/toolkit/java/*.cpp "$root/toolkit/console.cpp" \
    -pthread -o "$build/classfile_fuzz"

# The fuzzer adds what it finds to a working corpus; the committed seeds stay as they are.
corpus="$build/classfile_corpus"
mkdir -p "$corpus"
cd "$build"
"$build/classfile_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 "$corpus" "$here/classfile_seeds"
