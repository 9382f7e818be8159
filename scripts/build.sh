#!/usr/bin/env bash
# Configures and builds one configuration:
#   build.sh [asan|tsan] [TARGET...]
# without a configuration name: build/ (optimised); asan: build-asan/ (address
# and undefined-behaviour sanitizers); tsan: build-tsan/ (thread sanitizer).
# With targets, builds only those (and what they need); otherwise everything.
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
*)
    directory=build
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    ;;
esac
cmake -S . -B "$directory" -G Ninja "${options[@]}" >/dev/null
if (($#)); then
    cmake --build "$directory" -j2 --target "$@"
else
    cmake --build "$directory" -j2
fi
