#!/usr/bin/env bash
# Runs the random-program test of the class merger over any number of seeds and keeps every
# failing program (Main.java, the outputs of the original and of the three chains, the tool
# logs) in a folder it names: random-failures-FIRST-COUNT in the current folder.
#
#   tests/random_programs/soak.sh BIN_DIR STUBS_DIR FIRST_SEED COUNT
#
# Seeds run in blocks of 500 so that the failures of a long run show up as it goes; at the end
# triage.py sorts the kept programs by cause.
set -uo pipefail
if [ $# -ne 4 ]; then
    sed -n '6p' "$0" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
bin=$1 stubs=$2 first=$3 count=$4
keep=$PWD/random-failures-$first-$count
mkdir -p "$keep"
echo "failing programs go to $keep"
status=0
block=500
seed=$first
end=$((first + count))
while [ "$seed" -lt "$end" ]; do
    n=$((end - seed < block ? end - seed : block))
    "$here/run.sh" "$bin" "$stubs" "$seed" "$n" "$keep" > "$keep/log-$seed.txt" 2>&1 || status=1
    tail -n 5 "$keep/log-$seed.txt"
    seed=$((seed + n))
done
if [ "$status" -ne 0 ]; then
    python3 "$here/triage.py" "$keep" > "$keep/triage.txt"
    sed -n '/^$/,$p' "$keep/triage.txt"
fi
exit $status
