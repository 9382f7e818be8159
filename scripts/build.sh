#!/usr/bin/env bash
# Configures and builds one configuration: `build.sh` (build/), `build.sh asan` (build-asan/) or
# `build.sh fuzz` (build-fuzz/: the fuzz targets, with clang).
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  asan)
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVIK_SANITIZE=ON -DORVIK_BENCH=OFF >/dev/null
    cmake --build build-asan -j2
    ;;
  fuzz)
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DORVIK_FUZZ=ON >/dev/null
    cmake --build build-fuzz -j2
    ;;
  *)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j2
    ;;
esac
