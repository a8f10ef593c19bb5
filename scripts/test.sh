#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVISTREL_SANITIZE=ON -DVISTREL_WERROR=ON -DVISTREL_BUILD_TESTS=ON
cmake --build build-sanitize
export QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96
ctest --test-dir build-sanitize --output-on-failure --timeout 300 -j "$(nproc)"
