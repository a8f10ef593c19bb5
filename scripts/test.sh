#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# clang, when installed, builds the fuzz targets and the sanitized tree: the
# instrumented tree in about two thirds of gcc's time. The optimised build
# below keeps the compiler users build with.
clang=()
command -v clang++ >/dev/null && clang=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
# Line tables are all the sanitizers' reports need, and much less to compile
# and link than full debug information.
cmake -S . -B build-sanitize -G Ninja "${clang[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DVISTREL_SANITIZE=ON -DVISTREL_WERROR=ON -DVISTREL_BUILD_TESTS=ON
cmake --build build-sanitize
export QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96
ctest --test-dir build-sanitize --output-on-failure --timeout 300 -j "$(nproc)"

# The optimised build users run (scripts/run.sh) warns about other things than
# the debug build does, and NDEBUG changes what some code (tests included)
# compiles to; it must stay warning-free, and the tests pass there too. The
# same code without its debug information, which changes nothing of that.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
    -DVISTREL_WERROR=ON -DVISTREL_BUILD_TESTS=ON
cmake --build build-release
ctest --test-dir build-release --output-on-failure --timeout 300 -j "$(nproc)"

# The fuzz targets, built by clang in a folder of their own, each run for a
# bounded time (FUZZ_SECONDS, 25 by default) on copies of the committed seeds.
if ((${#clang[@]})); then
    cmake -S . -B build-fuzz -G Ninja "${clang[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        -DVISTREL_FUZZ=ON -DVISTREL_SANITIZE=ON -DVISTREL_WERROR=ON -DVISTREL_BUILD_TESTS=OFF
    cmake --build build-fuzz --target vistrel_fuzz
    scratch=$(mktemp -d "$([ -d /dev/shm ] && echo /dev/shm || echo /tmp)/vistrel-fuzz.XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
    for seeds in tests/fuzz/corpus/*/; do
        target=$(basename "$seeds")
        mkdir -p "$scratch/$target"
        dict=()
        [ -f "tests/fuzz/corpus/$target.dict" ] && dict=(-dict="tests/fuzz/corpus/$target.dict")
        # libFuzzer reports every new input; keep that in a log and show it
        # only when the target finds something.
        log="build-fuzz/fuzz_$target.log"
        if ! TMPDIR="$scratch" LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
            UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            "build-fuzz/fuzz/fuzz_$target" "${dict[@]}" -max_total_time="${FUZZ_SECONDS:-25}" -timeout=10 \
            -rss_limit_mb=2048 -artifact_prefix="build-fuzz/finding-$target-" \
            "$scratch/$target" "$seeds" >"$log" 2>&1; then
            tail -n 60 "$log"
            echo "fuzz_$target: finding, see $log"
            exit 1
        fi
        echo "fuzz_$target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -n 1), no finding"
    done
else
    echo "clang++ not found: fuzz targets not built"
fi
