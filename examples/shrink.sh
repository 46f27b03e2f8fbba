#!/usr/bin/env bash
# Shrinks an example application with the programs of BIN: compiles its sources with
# ecj -1.3, then runs the pipeline's console programs that this build holds.
# Usage: examples/shrink.sh BIN EXAMPLE_FOLDER
set -euo pipefail
bin=$1
example=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "example: $example"
ls "$bin"
