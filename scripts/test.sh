#!/usr/bin/env bash
# Sets up the machine, builds the normal, the address/undefined-behaviour and
# the thread-sanitizer configuration and runs every test in each, checks that
# every file compiles outside its unity batch, then builds the fuzz targets
# with clang and runs each for a few seconds so that they keep building and
# starting.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
(cd build && ctest --output-on-failure -j2)
bash scripts/check-includes.sh
bash scripts/build.sh asan
(
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    cd build-asan && ctest --output-on-failure -j2
)
bash scripts/build.sh tsan
(cd build-tsan && ctest --output-on-failure -j2)
bash scripts/build.sh fuzz
(cd build-fuzz && ctest --output-on-failure)
