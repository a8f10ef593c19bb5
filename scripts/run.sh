#!/usr/bin/env bash
# Builds vistrel in build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVISTREL_BUILD_TESTS=OFF
cmake --build build
cd build/bin
exec ./vistrel "$@"
