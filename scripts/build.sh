#!/usr/bin/env bash
# Configures and builds one configuration: `build.sh` (build/) or `build.sh asan` (build-asan/).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${1:-}" == asan ]]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVIK_SANITIZE=ON -DORVIK_BENCH=OFF >/dev/null
  cmake --build build-asan -j2
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j2
fi
