#!/usr/bin/env bash
# Configures and builds one configuration:
#   build.sh [asan|tsan|fuzz] [TARGET...]
# without a configuration name: build/ (optimised); asan: build-asan/ (address
# and undefined-behaviour sanitizers); tsan: build-tsan/ (thread sanitizer);
# fuzz: build-fuzz/ (the libFuzzer targets, with clang).
# With targets, builds only those (and what they need); otherwise everything.
# Uses ccache when the machine has it, so that rebuilds of unchanged files are quick.
# scripts/build-times.sh shows where the build's time went.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
asan)
    shift
    directory=build-asan
    options=(-DCMAKE_BUILD_TYPE=Debug -DORVIK_SANITIZE=ON -DORVIK_BENCH=OFF)
    ;;
tsan)
    shift
    directory=build-tsan
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIK_THREAD_SANITIZE=ON -DORVIK_BENCH=OFF)
    ;;
fuzz)
    shift
    directory=build-fuzz
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DORVIK_FUZZ=ON)
    ;;
*)
    directory=build
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    ;;
esac
if command -v ccache >/dev/null; then
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # The depend mode hashes the headers the compiler lists instead of running
    # the preprocessor first, which a first build would pay for every file;
    # files that use a precompiled header are cached only with these sloppinesses.
    export CCACHE_DEPEND=1
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi
cmake -S . -B "$directory" -G Ninja "${options[@]}" >/dev/null
if (($#)); then
    cmake --build "$directory" -j2 --target "$@"
else
    cmake --build "$directory" -j2
fi
