#!/usr/bin/env bash
# Differential test of the class merger on random programs: each program runs unchanged, after
# zelmic -normal, after zelmic -strong, and after brevix, zelmic -strong and corlet; the outputs
# and exit statuses must match and every tool must succeed.
#
#   tests/random_programs/run.sh BIN_DIR STUBS_DIR FIRST_SEED COUNT [KEEP_DIR]
#       e.g. tests/random_programs/run.sh build/rel/bin \
#                build/rel/platform_libraries/iappli_lib/classes 1 300
#       Prints each failing seed with the chain and the two outputs; exits non-zero on any
#       failure. With KEEP_DIR, each failing program (source, outputs, tool logs) is kept there.
#   tests/random_programs/soak.sh BIN_DIR STUBS_DIR FIRST_SEED COUNT
#       The same over any number of seeds; keeps the failing programs in a folder it names.
#   tests/random_programs/triage.py KEEP_DIR
#       Sorts kept failing programs by cause (a class the JVM refuses, a tool's status, the kind
#       of test method whose output differs first).
#
# One program: python3 tests/random_programs/generate.py SEED OUT_DIR writes OUT_DIR/Main.java.
# ZELMIC_RANDOM_JOBS sets the number of parallel workers (default: nproc).
set -euo pipefail
if [ $# -lt 4 ] || [ $# -gt 5 ]; then
    sed -n '6,18p' "$0" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
jobs=${ZELMIC_RANDOM_JOBS:-$(nproc)}
exec python3 "$here/runner.py" --jobs "$jobs" "$@"
