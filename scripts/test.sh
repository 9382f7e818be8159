#!/usr/bin/env bash
# Sets up the machine, builds the normal and the sanitizer configuration and runs every test in both,
# then smoke-runs the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
(cd build && ctest --output-on-failure -j2)
bash scripts/build.sh asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j2)
# The fuzz targets (clang) run for a few seconds each, so that they keep building and starting.
bash scripts/build.sh fuzz
(cd build-fuzz && ctest --output-on-failure)
