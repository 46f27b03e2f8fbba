#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the suite and runs it on the bundled example
# application (examples/hello: an i-appli with its jam file).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tests/install_packages.sh"
build=$root/build/release
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELMIC_TESTS=OFF >/dev/null
ninja -C "$build"
bash "$root/examples/shrink.sh" "$build/bin" "$root/examples/hello"
